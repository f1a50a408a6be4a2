#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/consumer_widget.h"

// The tool area: shows the view of the selected tool, the about screen while
// no tool has been chosen. A change of tool deletes the shown view and builds
// the new one afresh.
class ToolView : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit ToolView(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The tool view on screen now.
    QWidget* currentView() const { return current_; }
    // The tool index the current view was built for.
    int shownIndex() const { return shownIndex_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    QPointer<QWidget> current_;
    int shownIndex_ = -2;  // nothing built yet
};
