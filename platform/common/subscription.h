#pragma once

#include <memory>

namespace common {

// Keeps a listener registered for as long as it lives; destroying or
// reset()ting it unregisters. Safe to outlive the thing it listens to. The
// registering side holds the other end of `alive` and skips (and drops) a
// listener whose flag has turned false.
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

}  // namespace common
