#include "provider/listenable.h"

#include <algorithm>

namespace provider {

Subscription Listenable::listen(std::function<void()> onChange) {
    // Dropped listeners go here too, not only when notifying: a view that
    // rebuilds often re-listens to cells that may never change.
    std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
    auto alive = std::make_shared<bool>(true);
    entries_.push_back({alive, std::move(onChange)});
    return Subscription(std::move(alive));
}

std::size_t Listenable::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return *e.alive; }));
}

void Listenable::notifyListeners() {
    std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
    // Work on a snapshot: listeners may change the list while they run.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (*e.alive) {
            e.onChange();
        }
    }
}

}  // namespace provider
