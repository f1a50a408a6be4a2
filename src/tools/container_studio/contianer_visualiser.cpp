#include "tools/container_studio/contianer_visualiser.h"

#include <QPainter>

#include "theme/theme_providers.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/studio_panel.h"

namespace {

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Every field `t` of the way from `a` to `b`.
ContainerStudioState between(const ContainerStudioState& a, const ContainerStudioState& b,
                             double t) {
    if (t >= 1) {
        return b;  // exactly the target, whatever the rounding of the sums
    }
    return ContainerStudioState(
        lerp(a.height(), b.height(), t), lerp(a.width(), b.width(), t),
        lerp(a.borderRadius(), b.borderRadius(), t), lerp(a.blurRadius(), b.blurRadius(), t),
        lerp(a.spreadRadius(), b.spreadRadius(), t), lerp(a.offsetX(), b.offsetX(), t),
        lerp(a.offsetY(), b.offsetY(), t));
}

bool sameBox(const ContainerStudioState& a, const ContainerStudioState& b) {
    return a.height() == b.height() && a.width() == b.width() &&
           a.borderRadius() == b.borderRadius() && a.blurRadius() == b.blurRadius() &&
           a.spreadRadius() == b.spreadRadius() && a.offsetX() == b.offsetX() &&
           a.offsetY() == b.offsetY();
}

}  // namespace

ContainerVisualiser::ContainerVisualiser(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent) {
    setObjectName(QStringLiteral("ContainerVisualiser"));
    // The panel fills whatever height the screen gives it; the box is laid
    // out inside, so the preview asks for no size of its own.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    animation_.setDuration(animationMs);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::Linear);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        shown_ = between(from_, target_, t.toDouble());
        update();
    });
    rebuild();
}

QColor ContainerVisualiser::panelColor() const {
    return studioPanelColor(dark_);
}

void ContainerVisualiser::build(provider::WidgetRef& ref) {
    dark_ = ref.watch(themeStateProvider);
    const ContainerStudioState box = ref.watch(containerStateProvider);
    if (!built_) {
        built_ = true;
        from_ = target_ = shown_ = box;
    } else if (!sameBox(box, target_)) {
        // Restart from the box as shown, so nothing jumps.
        animation_.stop();
        from_ = shown_;
        target_ = box;
        animation_.setCurrentTime(0);
        animation_.start();
    }
    update();
}

void ContainerVisualiser::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), panelColor());
    painter_.paint(p, QRectF(rect()), shown_);
}
