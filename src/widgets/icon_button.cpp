/*
 * Draws one icon-font glyph centred on a fixed 40 x 40 button, washed with a translucent circle of
 * its own colour while hovered, focused or pressed. A resize publishes a corner radius for the
 * focus ring, and tool tip changes keep the accessible name in step.
 */
#include "widgets/icon_button.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

IconButton::IconButton(char16_t glyph, int iconSize, QWidget* parent)
    : QAbstractButton(parent),
      glyph_(glyph),
      iconSize_(iconSize),
      color_(AppTheme::defaultIconColor()) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

void IconButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // Half the shorter side, 20 for the 40 x 40 button, makes FocusRing draw a circle.
    setProperty("focusRingRadius", std::min(width(), height()) / 2);
}

bool IconButton::event(QEvent* event) {
    // A glyph says nothing to a screen reader: the button is called what its
    // tool tip says, unless it was given a name of its own.
    if (event->type() == QEvent::ToolTipChange &&
        (accessibleName().isEmpty() || accessibleName() == namedAfterTip_)) {
        namedAfterTip_ = toolTip();
        setAccessibleName(namedAfterTip_);
    }
    return QAbstractButton::event(event);
}

void IconButton::setIconColor(const QColor& color) {
    color_ = color;
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover_->isHovered() || isDown() || hasFocus()) {
        QColor wash = color_;
        // Pressed is 12 %, hover or focus 8 %.
        wash.setAlphaF(isDown() ? 0.12 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setFont(MaterialIcons::font(iconSize_));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(glyph_));
}
