/*
 * Paints a 24 x 24 checkable button as one icon-font glyph, a filled box or an outline. It is blue
 * when checked and in the off colour otherwise, with a 12 % blue circle behind it while focused.
 */
#include "widgets/material_check_box.h"

#include <QPainter>

#include "theme/app_colors.h"
#include "theme/material_icons.h"

namespace {
constexpr int kGlyphSize = 18;
}

MaterialCheckBox::MaterialCheckBox(QWidget* parent)
    : QAbstractButton(parent), offColor_(AppColors::grey500) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Strong focus: both Tab and a click give it the focus.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void MaterialCheckBox::setOffColor(const QColor& color) {
    offColor_ = color;
    update();
}

QColor MaterialCheckBox::shownColor() const {
    // The off colour counts only while unchecked; checked is always blue.
    return isChecked() ? QColor(AppColors::blue) : offColor_;
}

void MaterialCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        QColor wash(AppColors::blue);
        wash.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setFont(MaterialIcons::font(kGlyphSize));
    p.setPen(shownColor());
    p.drawText(rect(), Qt::AlignCenter,
               MaterialIcons::glyph(isChecked() ? MaterialIcons::checkBox
                                                : MaterialIcons::checkBoxOutlineBlank));
}
