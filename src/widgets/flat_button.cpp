/*
 * Paints a text button by hand: an optional rounded wash, then an optional Material icon glyph and
 * the label, left to right inside padding_. sizeHint measures the same pieces. Setters that change
 * a measure call updateGeometry; the colour setters only repaint. Hover state comes from the
 * HoverTracker child, and each resize publishes the wash's corner radius as the focusRingRadius
 * property.
 */
#include "widgets/flat_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

FlatButton::FlatButton(QWidget* parent)
    : QAbstractButton(parent),
      iconColor_(AppColors::blue),
      labelColor_(AppColors::blue),
      labelFont_(AppFonts::text(14, QFont::Medium)) {
    setCursor(Qt::PointingHandCursor);
    // Tab only, so a mouse click does not move the focus to the button.
    setFocusPolicy(Qt::TabFocus);
    // Never wider than its hint, and of fixed height.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void FlatButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The wash's corners, which the focus ring follows.
    setProperty("focusRingRadius", std::min(20, height() / 2));
}

void FlatButton::setIconGlyph(std::optional<char16_t> glyph, int size) {
    glyph_ = glyph;
    iconSize_ = size;
    updateGeometry();
    update();
}

void FlatButton::setIconColor(const QColor& color) {
    iconColor_ = color;
    update();
}

void FlatButton::setLabelColor(const QColor& color) {
    labelColor_ = color;
    update();
}

void FlatButton::setPadding(QMargins padding) {
    padding_ = padding;
    updateGeometry();
}

void FlatButton::setGap(int gap) {
    gap_ = gap;
    updateGeometry();
}

void FlatButton::setLabelFont(const QFont& font) {
    labelFont_ = font;
    updateGeometry();
    update();
}

QSize FlatButton::sizeHint() const {
    const QFontMetrics fm(labelFont_);
    int w = fm.horizontalAdvance(text());
    int h = fm.height();
    if (glyph_) {
        // The gap counts only when both icon and text are present.
        w += iconSize_ + (text().isEmpty() ? 0 : gap_);
        h = std::max(h, iconSize_);
    }
    return {w + padding_.left() + padding_.right(), h + padding_.top() + padding_.bottom()};
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    if (hover_->isHovered() || isDown() || hasFocus()) {
        QColor wash = labelColor_;
        // Pressed 0.12; focused without hover 0.10; hovered 0.08.
        wash.setAlphaF(isDown() ? 0.12 : (hasFocus() && !hover_->isHovered() ? 0.10 : 0.08));
        QPainterPath shape;
        // The half-pixel inset puts the antialiased edge on pixel centres instead of clipping it
        // at the widget border.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = std::min(20.0, r.height() / 2);
        shape.addRoundedRect(r, radius, radius);
        p.fillPath(shape, wash);
    }

    const QRect content = rect().marginsRemoved(padding_);
    int x = content.left();
    if (glyph_) {
        p.setFont(MaterialIcons::font(iconSize_));
        p.setPen(iconColor_);
        // Centred on the content's middle, with a one-pixel nudge down.
        const QRect iconRect(x, content.center().y() - iconSize_ / 2 + 1, iconSize_, iconSize_);
        p.drawText(iconRect, Qt::AlignCenter, MaterialIcons::glyph(*glyph_));
        x += iconSize_ + gap_;
    }
    if (!text().isEmpty()) {
        p.setFont(labelFont_);
        p.setPen(labelColor_);
        // QRect::right() is left + width - 1, so the +1 makes the text box reach the content's
        // right edge exactly.
        p.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}
