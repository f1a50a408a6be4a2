#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace provider {

// Keeps a listener registered for as long as it lives; destroying or reset()ting
// it unregisters. Safe to outlive the thing it listens to.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            alive_ = std::move(other.alive_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (alive_) {
            *alive_ = false;
            alive_.reset();
        }
    }
    bool active() const { return alive_ && *alive_; }

  private:
    std::shared_ptr<bool> alive_;
};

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
