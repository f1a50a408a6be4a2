#pragma once

#include <functional>
#include <memory>

#include "provider/provider_container.h"
#include "provider/state_notifier.h"

namespace provider {

// A state-holder cell: creates its controller `N` (a StateNotifier) on first
// use. Watchers see the controller's state record; callers read the controller.
template <class N>
class StateNotifierProvider final : public ProviderBase {
  public:
    using State = typename N::State;

    class Element final : public ElementBase {
      public:
        explicit Element(std::unique_ptr<N> notifier) : notifier_(std::move(notifier)) {}
        N& notifier() { return *notifier_; }
        Listenable& listenable() override { return *notifier_; }

      private:
        std::unique_ptr<N> notifier_;
    };

    explicit StateNotifierProvider(std::function<std::unique_ptr<N>(Ref&)> create)
        : create_(std::move(create)) {}

    std::unique_ptr<ElementBase> createElement(Ref& ref) const override {
        return std::make_unique<Element>(create_(ref));
    }

    static const State& valueOf(Element& e) { return e.notifier().state(); }
    static N& notifierOf(Element& e) { return e.notifier(); }

  private:
    std::function<std::unique_ptr<N>(Ref&)> create_;
};

}  // namespace provider
