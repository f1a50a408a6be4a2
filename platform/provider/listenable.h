#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/subscription.h"

namespace provider {

// A listener stays registered while its subscription lives.
using Subscription = common::Subscription;

// A list of change listeners. Listeners may subscribe or unsubscribe (themselves
// or others) while a notification is running: a listener removed during a
// notification is not called afterwards, one added is called from the next one.
class Listenable {
  public:
    Listenable() = default;
    Listenable(const Listenable&) = delete;
    Listenable& operator=(const Listenable&) = delete;
    virtual ~Listenable() = default;

    [[nodiscard]] Subscription listen(std::function<void()> onChange);
    std::size_t listenerCount() const;

  protected:
    void notifyListeners();

  private:
    struct Entry {
        std::shared_ptr<bool> alive;
        std::function<void()> onChange;
    };
    std::vector<Entry> entries_;
};

}  // namespace provider
