/*
 * Paints an on/off switch whose look follows position_, from 0 off to 1 on: the track fill, the
 * border's fade and the thumb's size, place and colour are all blended by it. setOn() records the
 * state, notifies assistive technology and drives position_ through a 150 ms animation, or sets it
 * at once while the switch is hidden.
 */
#include "widgets/material_switch.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "widgets/accessible_role.h"

MaterialSwitch::MaterialSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    accessibility::installInterfaces();
    setFixedSize(sizeHint());
    slide_.setDuration(150);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    // Each animation frame stores the new position and repaints; while visible, this is how
    // position_ changes.
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        position_ = v.toDouble();
        update();
    });
}

void MaterialSwitch::setOn(bool on) {
    if (on == on_) {
        return;
    }
    on_ = on;
    if (QAccessible::isActive()) {
        // Only the checked flag is set, marking which part of the state changed.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent change(this, changed);
        QAccessible::updateAccessibility(&change);
    }
    const double target = on ? 1.0 : 0.0;
    if (!isVisible()) {
        slide_.stop();
        position_ = target;
        update();
        return;
    }
    slide_.stop();
    // Starting from the current position lets a reversal mid-slide turn back from where the thumb
    // is.
    slide_.setStartValue(position_);
    slide_.setEndValue(target);
    slide_.start();
}

namespace {

QColor mix(const QColor& a, const QColor& b, double t) {
    // A straight blend of each channel and of alpha: t = 0 gives a, 1 gives b, 0.5 the midpoint.
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace

void MaterialSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = position_;
    const QColor primary(AppColors::blue);
    const QColor outline = AppTheme::outlineColor();

    // Track.
    const QRectF track(QRectF(rect()).center() - QPointF(26, 16), QSizeF(52, 32));
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, track.height() / 2, track.height() / 2);
    p.fillPath(trackPath, mix(AppTheme::surfaceVariantColor(), primary, t));
    if (t < 1.0) {
        QColor border = outline;
        border.setAlphaF(1.0 - t);
        p.setPen(QPen(border, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 so the 2 px pen stays inside the track; it fades out as the switch turns on.
        p.drawRoundedRect(track.adjusted(1, 1, -1, -1), track.height() / 2 - 1,
                          track.height() / 2 - 1);
    }

    // Thumb: 16 px off, 24 px on, 28 px while pressed.
    const double diameter = isDown() ? 28 : 16 + 8 * t;
    const double left = track.left() + track.height() / 2;
    const double right = track.right() - track.height() / 2;
    // On the 60 x 48 target the track spans 4 to 56, so the thumb centre runs from 20 to 40.
    const QPointF centre(left + (right - left) * t, track.center().y());
    if (hover_->isHovered() || hasFocus()) {
        QColor halo = t > 0.5 ? primary : AppTheme::defaultTextColor();
        halo.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, 20, 20);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(mix(outline, Qt::white, t));
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}
