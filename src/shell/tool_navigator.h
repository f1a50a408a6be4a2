#pragma once

#include <QList>

#include "provider/consumer_widget.h"

class NavigatorOption;
class QScrollArea;

// The navigation rail: 220 pixels wide, a scrolling list of the five tool
// entries in tool index order, and a 1 pixel blue line along its right edge
// over its full height.
class ToolNavigator : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int railWidth = 220;

    explicit ToolNavigator(provider::ProviderContainer& container, QWidget* parent = nullptr);

    const QList<NavigatorOption*>& options() const { return options_; }
    QScrollArea* scrollArea() const { return scroll_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QScrollArea* scroll_;
    QList<NavigatorOption*> options_;
};
