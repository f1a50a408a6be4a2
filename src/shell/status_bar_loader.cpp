#include "shell/status_bar_loader.h"

#include <QPainter>
#include <cmath>

namespace {

// One cycle of the indicator: the arc turns once while it grows to three
// quarters of the circle and shrinks back.
constexpr int kCycleMs = 1400;

}  // namespace

StatusBarLoader::StatusBarLoader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusBarLoader"));
    setFixedSize(boxSize, boxSize);
    spin_.setStartValue(0.0);
    spin_.setEndValue(1.0);
    spin_.setDuration(kCycleMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
}

void StatusBarLoader::showEvent(QShowEvent* event) {
    spin_.start();
    QWidget::showEvent(event);
}

void StatusBarLoader::hideEvent(QHideEvent* event) {
    spin_.stop();
    QWidget::hideEvent(event);
}

void StatusBarLoader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    p.translate(-boxSize / 2.0, -boxSize / 2.0);

    const double stroke = 2.0;
    const QRectF circle(stroke / 2, stroke / 2, boxSize - stroke, boxSize - stroke);
    // The arc length breathes between 20 and 270 degrees while the whole
    // turns, as the Material indeterminate indicator does.
    const double breathe = 0.5 - 0.5 * std::cos(phase_ * 2 * M_PI);
    const double sweep = 20 + 250 * breathe;
    const double start = -phase_ * 720 - breathe * 90;

    QPen pen(Qt::white, stroke);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawArc(circle, static_cast<int>(start * 16), static_cast<int>(-sweep * 16));
}
