#include "provider/consumer_widget.h"

#include <QMetaObject>

namespace provider {

ConsumerWidget::ConsumerWidget(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {}

ConsumerWidget::~ConsumerWidget() = default;

void ConsumerWidget::rebuild() {
    if (building_) {
        // A watched value changed while this view was building: build again afterwards.
        markNeedsBuild();
        return;
    }
    buildPending_ = false;
    building_ = true;
    subscriptions_.clear();
    WidgetRef ref(container_, *this);
    build(ref);
    ++buildCount_;
    building_ = false;
}

void ConsumerWidget::markNeedsBuild() {
    if (buildPending_) {
        return;
    }
    buildPending_ = true;
    // Queued with this widget as context: a view deleted before the call never builds.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (buildPending_) {
                rebuild();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace provider
