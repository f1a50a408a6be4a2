#pragma once

// The state container: service cells are declared here; the other kinds of
// cell come with this header too, so that views and controllers include one file.

#include <functional>
#include <memory>

#include "provider/provider_container.h"
#include "provider/state_notifier_provider.h"
#include "provider/state_notifier_provider_family.h"
#include "provider/state_provider.h"

namespace provider {

// A service cell: creates one object on first read and hands out that same
// object afterwards. Its value never changes, so watching it never rebuilds.
template <class T>
class Provider final : public ProviderBase {
  public:
    class Element final : public ElementBase {
      public:
        explicit Element(std::unique_ptr<T> object) : object_(std::move(object)) {}
        T& object() { return *object_; }
        Listenable& listenable() override { return never_; }

      private:
        std::unique_ptr<T> object_;
        Listenable never_;
    };

    explicit Provider(std::function<std::unique_ptr<T>(Ref&)> create)
        : create_(std::move(create)) {}

    std::unique_ptr<ElementBase> createElement(Ref& ref) const override {
        return std::make_unique<Element>(create_(ref));
    }

    static T& valueOf(Element& e) { return e.object(); }

  private:
    std::function<std::unique_ptr<T>(Ref&)> create_;
};

}  // namespace provider
