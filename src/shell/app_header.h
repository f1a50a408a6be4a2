#pragma once

#include "provider/consumer_widget.h"

namespace desktop {
class WindowButtons;
}

// The strip along the top of the window: 29 pixels in the page background
// (drawn by the root view behind it) over a 1 pixel blue line. It stands in
// for the hidden title bar: it drags the window, a double click maximises or
// restores it, and the window buttons sit at its right end.
class AppHeader : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int stripHeight = 29;
    static constexpr int headerHeight = 30;

    explicit AppHeader(provider::ProviderContainer& container, QWidget* parent = nullptr);

    QWidget* strip() const { return strip_; }
    desktop::WindowButtons* windowButtons() const { return buttons_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QWidget* strip_;
    desktop::WindowButtons* buttons_;
};
