#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "provider/provider_container.h"

namespace provider {

// The controller of a state cell: holds one value and replaces it.
// Numbers, truth values and enumerations that compare equal notify nobody;
// any other value (a record, list, text, map) is a new object and always notifies.
template <class T>
class StateController final : public ElementBase, public Listenable {
  public:
    explicit StateController(T initial) : state_(std::move(initial)) {}

    const T& state() const { return state_; }

    void setState(T value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (value == state_) {
                return;
            }
        }
        state_ = std::move(value);
        notifyListeners();
    }

    // Replaces the value with what `fn` makes of the current one.
    template <class Fn>
    void update(Fn&& fn) {
        setState(std::forward<Fn>(fn)(state_));
    }

    Listenable& listenable() override { return *this; }

  private:
    T state_;
};

// A state cell: one value, starting with what its creation function gives.
template <class T>
class StateProvider final : public ProviderBase {
  public:
    using Element = StateController<T>;

    explicit StateProvider(std::function<T(Ref&)> create) : create_(std::move(create)) {}

    std::unique_ptr<ElementBase> createElement(Ref& ref) const override {
        return std::make_unique<Element>(create_(ref));
    }

    static const T& valueOf(Element& e) { return e.state(); }
    static Element& notifierOf(Element& e) { return e; }

  private:
    std::function<T(Ref&)> create_;
};

}  // namespace provider
