#pragma once

#include <QObject>

#include "provider/provider_container.h"

class ApiToolWindow;

// The playground's keys, alive while its area is on screen (they belong to
// it): Ctrl+Enter sends the selected tab's request as Send does, Ctrl+T adds
// a tab as the rail's "+" does, Ctrl+W closes the selected tab by the close
// rule, Ctrl+Tab and Ctrl+Shift+Tab select the next and the previous tab of
// the strip, going round at the ends. Plain Enter stays without meaning.
class ApiPlaygroundShortcuts : public QObject {
    Q_OBJECT

  public:
    ApiPlaygroundShortcuts(provider::ProviderContainer& container, ApiToolWindow& area);

    void sendSelected();
    void addTab();
    void closeSelected();
    // Selects the tab `step` places after the selected one in the strip.
    void moveSelection(int step);

  private:
    provider::ProviderContainer& container_;
    ApiToolWindow& area_;
};
