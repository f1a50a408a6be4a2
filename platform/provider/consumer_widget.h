#pragma once

#include <QWidget>
#include <vector>

#include "provider/provider.h"

namespace provider {

class ConsumerWidget;

// The container access a view gets while it builds. watch() reads a value and
// subscribes the view to it; read() and notifier() never subscribe.
class WidgetRef {
  public:
    WidgetRef(ProviderContainer& container, ConsumerWidget& widget)
        : container_(container), widget_(widget) {}

    template <class P>
    decltype(auto) watch(const P& p);

    template <class P>
    decltype(auto) read(const P& p) {
        return container_.read(p);
    }

    template <class P>
    decltype(auto) notifier(const P& p) {
        return container_.notifier(p);
    }

    ProviderContainer& container() { return container_; }

  private:
    ProviderContainer& container_;
    ConsumerWidget& widget_;
};

// A view: creates its child widgets once, and in build() reads the providers
// it watches and pushes their values into the children. A change of any
// watched provider schedules build() again (changes in one turn of the event
// loop are coalesced into one build; views inside another view build after
// it); subscriptions are renewed on every build.
//
// A subclass calls rebuild() at the end of its constructor for the first build.
class ConsumerWidget : public QWidget {
    Q_OBJECT

  public:
    explicit ConsumerWidget(ProviderContainer& container, QWidget* parent = nullptr);
    ~ConsumerWidget() override;

    ProviderContainer& container() { return container_; }

    // Runs build() now, dropping the subscriptions of the previous build first.
    void rebuild();
    // Asks for a build on the next turn of the event loop.
    void markNeedsBuild();
    bool needsBuild() const { return buildPending_; }
    int buildCount() const { return buildCount_; }

  protected:
    virtual void build(WidgetRef& ref) = 0;

  private:
    friend class WidgetRef;
    void addSubscription(Subscription s) { subscriptions_.push_back(std::move(s)); }

    ProviderContainer& container_;
    std::vector<Subscription> subscriptions_;
    bool buildPending_ = false;
    bool building_ = false;
    int buildCount_ = 0;
};

template <class P>
decltype(auto) WidgetRef::watch(const P& p) {
    widget_.addSubscription(container_.listen(p, [w = &widget_] { w->markNeedsBuild(); }));
    return container_.read(p);
}

}  // namespace provider
