#include "widgets/icon_button.h"

#include <QPainter>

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

void IconButton::setIconColor(const QColor& color) {
    color_ = color;
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover_->isHovered() || isDown() || hasFocus()) {
        QColor wash = color_;
        wash.setAlphaF(isDown() ? 0.12 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setFont(MaterialIcons::font(iconSize_));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(glyph_));
}
