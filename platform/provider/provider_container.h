#pragma once

#include <memory>
#include <unordered_map>

#include "provider/listenable.h"

namespace provider {

class ProviderContainer;

// What a provider's creation function receives: access to the container, which
// the created object may keep in order to read other providers later.
using Ref = ProviderContainer;

// One provider's live object inside a container.
class ElementBase {
  public:
    virtual ~ElementBase() = default;
    // What watchers subscribe to.
    virtual Listenable& listenable() = 0;
};

// A global provider declaration. Providers are compared by identity: each
// declaration is one cell in every container.
class ProviderBase {
  public:
    ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;
    virtual ~ProviderBase() = default;

    virtual std::unique_ptr<ElementBase> createElement(Ref& ref) const = 0;
};

// Holds the live objects of all providers used so far. Each is created by its
// provider the first time it is read or watched and kept until the container
// is destroyed; nothing is ever disposed or reset before that.
class ProviderContainer {
  public:
    ProviderContainer() = default;
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;
    ~ProviderContainer();

    // The value of a provider, without subscribing.
    template <class P>
    decltype(auto) read(const P& p) {
        return P::valueOf(element(p));
    }

    // The controller of a state cell or state-holder cell.
    template <class P>
    decltype(auto) notifier(const P& p) {
        return P::notifierOf(element(p));
    }

    // Subscribes to changes of a provider's value (creating it if needed).
    template <class P>
    [[nodiscard]] Subscription listen(const P& p, std::function<void()> onChange) {
        return element(p).listenable().listen(std::move(onChange));
    }

    bool contains(const ProviderBase& p) const { return elements_.count(&p) != 0; }

    template <class P>
    typename P::Element& element(const P& p) {
        return static_cast<typename P::Element&>(elementFor(p));
    }

  private:
    ElementBase& elementFor(const ProviderBase& p);

    std::unordered_map<const ProviderBase*, std::unique_ptr<ElementBase>> elements_;
};

}  // namespace provider
