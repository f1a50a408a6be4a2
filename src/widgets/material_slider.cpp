/*
 * Keeps a value clamped to a fixed range and paints it as a track with a thumb. Pointer, keys and
 * wheel all end in moveTo(), the one place that clamps, repaints, tells assistive technology and
 * emits moved(); setValue() only clamps and repaints. trackRect(), valueAt() and positionOf()
 * convert between pixels and values, while dragging_ and the hover tracker pick the halo and
 * shadow.
 */
#include "widgets/material_slider.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "widgets/accessible_role.h"

namespace {

constexpr double kTrackHeight = 4;
constexpr double kActiveTrackHeight = 6;
constexpr double kHoverHaloAlpha = 0.08;
constexpr double kFocusHaloAlpha = 0.12;

}  // namespace

// Reversed bounds are swapped, so (10, 0) gives the range 0 to 10, the value 0 and a single step
// of 0.1; equal bounds give a step of 0.
MaterialSlider::MaterialSlider(double minimum, double maximum, QWidget* parent)
    : QWidget(parent),
      minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      value_(minimum_),
      singleStep_((maximum_ - minimum_) / 100) {
    setFocusPolicy(Qt::StrongFocus);
    accessibility::installInterfaces();
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void MaterialSlider::setValue(double value) {
    // NaN is no position: keep the thumb where it is.
    if (std::isnan(value)) {
        return;
    }
    const double clamped = std::clamp(value, minimum_, maximum_);
    if (clamped != value_) {
        value_ = clamped;
        update();
    }
}

void MaterialSlider::setSingleStep(double step) {
    // Zero, negative or NaN steps are ignored and the old step stays.
    if (step > 0) {
        singleStep_ = step;
    }
}

QRectF MaterialSlider::trackRect() const {
    const double centreY = height() / 2.0;
    return QRectF(QPointF(haloRadius, centreY - kTrackHeight / 2),
                  QPointF(std::max(haloRadius, width() - haloRadius), centreY + kTrackHeight / 2));
}

double MaterialSlider::valueAt(double x) const {
    const QRectF track = trackRect();
    // A zero-width track has no positions, so every x maps to the minimum.
    if (track.width() <= 0) {
        return minimum_;
    }
    // On a 200 px widget with the range 0 to 100, x = 100 gives (100 - 20) / 160 = 0.5 and so the
    // value 50.
    const double fraction = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return minimum_ + fraction * (maximum_ - minimum_);
}

double MaterialSlider::positionOf(double value) const {
    const QRectF track = trackRect();
    const double range = maximum_ - minimum_;
    const double fraction = range > 0 ? std::clamp((value - minimum_) / range, 0.0, 1.0) : 0.0;
    return track.left() + fraction * track.width();
}

bool MaterialSlider::moveTo(double value) {
    if (std::isnan(value)) {
        return false;
    }
    const double clamped = std::clamp(value, minimum_, maximum_);
    // No change, no signal: a key at an end or a pointer over the same value emits nothing.
    if (clamped == value_) {
        return false;
    }
    value_ = clamped;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, value_);
        QAccessible::updateAccessibility(&change);
    }
    emit moved(value_);
    return true;
}

void MaterialSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // The mouse reason keeps KeyboardAccess from ringing the slider on a click.
    setFocus(Qt::MouseFocusReason);
    moveTo(valueAt(event->position().x()));
    // Repaints even when the value stayed, so the drag's halo and shadow show.
    update();
}

void MaterialSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        moveTo(valueAt(event->position().x()));
    }
}

void MaterialSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        // The release position is taken before the drag ends, so the last movement is not lost.
        moveTo(valueAt(event->position().x()));
        dragging_ = false;
        update();
    }
}

void MaterialSlider::keyPressEvent(QKeyEvent* event) {
    // A tenth of the range, so 10 on 0 to 100.
    const double page = (maximum_ - minimum_) / 10;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            moveTo(value_ - singleStep_);
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            moveTo(value_ + singleStep_);
            break;
        case Qt::Key_PageDown:
            moveTo(value_ - page);
            break;
        case Qt::Key_PageUp:
            moveTo(value_ + page);
            break;
        case Qt::Key_Home:
            moveTo(minimum_);
            break;
        case Qt::Key_End:
            moveTo(maximum_);
            break;
        default:
            // Other keys go to the base class, which leaves them for the parent, and skip the
            // accept below.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void MaterialSlider::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    // Up or right moves towards the maximum; a notch is 120 eighths of a degree.
    const int delta = std::abs(angle.y()) >= std::abs(angle.x()) ? angle.y() : angle.x();
    // Parts of a notch add up across events: two events of 60 give 0.5 and then 1.0, one single
    // step. trunc() rounds towards zero, so a negative part stays negative and a turn the other
    // way first cancels it.
    const double notches = delta / 120.0 + wheelRemainder_;
    const double whole = std::trunc(notches);
    wheelRemainder_ = notches - whole;
    const bool atEnd = (delta > 0 && value_ >= maximum_) || (delta < 0 && value_ <= minimum_);
    if (delta == 0 || atEnd) {
        // Let the list around the slider scroll instead.
        wheelRemainder_ = 0;
        event->ignore();
        return;
    }
    if (whole != 0) {
        moveTo(value_ + whole * singleStep_);
    }
    event->accept();
}

void MaterialSlider::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void MaterialSlider::focusOutEvent(QFocusEvent* event) {
    // A drag ends with the focus, so the drag shadow and halo drop back without a release.
    dragging_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void MaterialSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor primary(AppColors::blue);
    const QRectF track = trackRect();
    const double thumbX = positionOf(value_);
    const double centreY = track.center().y();

    // Inactive part under the whole line, rounded ends; the active part over
    // it from the left end to the thumb, a little taller.
    p.setBrush(AppTheme::surfaceVariantColor());
    // The inactive line is widened by half its height at each end so its round caps reach past the
    // thumb's end positions.
    p.drawRoundedRect(track.adjusted(-kTrackHeight / 2, 0, kTrackHeight / 2, 0), kTrackHeight / 2,
                      kTrackHeight / 2);
    const QRectF active(
        QPointF(track.left() - kActiveTrackHeight / 2, centreY - kActiveTrackHeight / 2),
        QPointF(thumbX, centreY + kActiveTrackHeight / 2));
    p.setBrush(primary);
    p.drawRoundedRect(active, kActiveTrackHeight / 2, kActiveTrackHeight / 2);

    const QPointF thumb(thumbX, centreY);
    const double haloAlpha =
        dragging_ || hasFocus() ? kFocusHaloAlpha : (hover_->isHovered() ? kHoverHaloAlpha : 0.0);
    if (haloAlpha > 0) {
        QColor halo = primary;
        halo.setAlphaF(haloAlpha);
        p.setBrush(halo);
        p.drawEllipse(thumb, haloRadius, haloRadius);
    }
    // A light shadow under the thumb; deeper while it is dragged.
    const double lift = dragging_ ? 2.0 : 1.0;
    // Two shadow circles offset down by the lift overlap, so the shadow is darkest near the thumb:
    // radii 11 and 10.5 at rest, 12 and 11 while dragged.
    for (int ring = 2; ring >= 1; --ring) {
        p.setBrush(QColor(0, 0, 0, dragging_ ? 28 : 20));
        p.drawEllipse(thumb + QPointF(0, lift), thumbRadius + ring * 0.5 * lift,
                      thumbRadius + ring * 0.5 * lift);
    }
    p.setBrush(primary);
    p.drawEllipse(thumb, thumbRadius, thumbRadius);
}
