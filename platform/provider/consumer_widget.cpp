#include "provider/consumer_widget.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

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

namespace {

// The views waiting for a build. They are built together on the next turn of
// the event loop, outer views before the views inside them, whatever order
// their values changed in: an outer build may replace inner views (which then
// never build) and its output comes first.
class BuildScheduler {
  public:
    static BuildScheduler& instance() {
        static BuildScheduler scheduler;
        return scheduler;
    }

    void schedule(ConsumerWidget* view) {
        pending_.emplace_back(view);
        if (pending_.size() == 1) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { flush(); }, Qt::QueuedConnection);
        }
    }

  private:
    static int depthOf(const QWidget* w) {
        int depth = 0;
        for (; w != nullptr; w = w->parentWidget()) {
            ++depth;
        }
        return depth;
    }

    void flush() {
        std::vector<QPointer<ConsumerWidget>> batch;
        batch.swap(pending_);  // views marked while building go into the next batch
        std::vector<std::pair<int, std::size_t>> order;
        order.reserve(batch.size());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!batch[i].isNull()) {
                order.emplace_back(depthOf(batch[i]), i);
            }
        }
        std::stable_sort(order.begin(), order.end());
        for (const auto& [depth, i] : order) {
            // Checked again: an earlier build in this batch may have deleted it.
            if (ConsumerWidget* view = batch[i]; view != nullptr && view->needsBuild()) {
                view->rebuild();
            }
        }
    }

    std::vector<QPointer<ConsumerWidget>> pending_;
};

}  // namespace

void ConsumerWidget::markNeedsBuild() {
    if (buildPending_) {
        return;
    }
    buildPending_ = true;
    BuildScheduler::instance().schedule(this);
}

}  // namespace provider
