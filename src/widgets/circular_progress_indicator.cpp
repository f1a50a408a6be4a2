/*
 * Drives the arc with a looping QVariantAnimation from 0 to 1 over cycleMs; each step stores
 * phase_ and repaints. showEvent starts the animation and hideEvent stops it. paintEvent turns the
 * phase into the arc's start angle and length. The widget's size is fixed at construction from the
 * Look.
 */
#include "widgets/circular_progress_indicator.h"

#include <QPainter>
#include <cmath>
#include <numbers>

CircularProgressIndicator::CircularProgressIndicator(QWidget* parent)
    : CircularProgressIndicator(Look{}, parent) {}

CircularProgressIndicator::CircularProgressIndicator(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    spin_.setStartValue(0.0);
    spin_.setEndValue(1.0);
    spin_.setDuration(look_.cycleMs);
    // -1 repeats the animation until stop() is called.
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (look_.scale != 1.0) {
        // Move to the widget's centre, scale there, then shift back by half the box, so the scaled
        // drawing stays centred.
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(look_.scale, look_.scale);
        p.translate(-look_.boxSize / 2.0, -look_.boxSize / 2.0);
    }
    QPen pen(look_.color, look_.strokeWidth);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    // Half the stroke inside the box edge, so the pen's outer side touches the box and is not
    // clipped.
    const double inset = look_.strokeWidth / 2;
    const QRectF circle =
        QRectF(0, 0, look_.boxSize, look_.boxSize).adjusted(inset, inset, -inset, -inset);
    // The arc is longest half-way through a cycle, while the whole turns
    // twice a cycle.
    const double breathe = 0.5 - 0.5 * std::cos(phase_ * 2 * std::numbers::pi);
    // Phase 0 gives breathe 0 and a span of 20 degrees; phase 0.5 gives breathe 1 and 270 degrees.
    const double span = 20 + 250 * breathe;
    // Qt measures angles counter-clockwise, so the negative term turns the head clockwise by 720
    // degrees a cycle. With a lag of 90 at phase 0.5, start is -360 - 90 = -450.
    const double start = -phase_ * 720 - breathe * look_.tailLagDegrees;
    // drawArc takes sixteenths of a degree; the negative span draws clockwise from the start.
    p.drawArc(circle, static_cast<int>(start * 16), static_cast<int>(-span * 16));
}

void CircularProgressIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    spin_.start();
}

void CircularProgressIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    spin_.stop();
}
