#include "widgets/circular_progress_indicator.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "theme/app_colors.h"

namespace {
constexpr int kCycleMs = 1333;
}

CircularProgressIndicator::CircularProgressIndicator(QWidget* parent)
    : QWidget(parent), color_(QColor(AppColors::blue)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    spin_.setStartValue(0.0);
    spin_.setEndValue(1.0);
    spin_.setDuration(kCycleMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
}

void CircularProgressIndicator::setColor(const QColor& color) {
    color_ = color;
    update();
}

void CircularProgressIndicator::setStrokeWidth(double width) {
    strokeWidth_ = width;
    update();
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, strokeWidth_);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const double inset = strokeWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // The arc grows during the first half of a cycle and shrinks during the
    // second, while the whole turns.
    const double grow = phase_ < 0.5 ? phase_ * 2 : (1 - phase_) * 2;
    const double span = 20 + 250 * (0.5 - 0.5 * std::cos(grow * std::numbers::pi));
    const double start = -phase_ * 720;
    p.drawArc(box, static_cast<int>(start * 16), static_cast<int>(-span * 16));
}

void CircularProgressIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    spin_.start();
}

void CircularProgressIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    spin_.stop();
}
