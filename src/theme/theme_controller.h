#pragma once

#include <qcoro/qcorotask.h>

#include "provider/provider.h"

// Loads the dark-mode flag from the preference store at start and flips and
// stores it when the user switches the mode.
class ThemeController {
  public:
    explicit ThemeController(provider::Ref& ref) : ref_(ref) {}

    // Sets the flag from the store. Started once by the root view and not
    // awaited; when the store cannot be read the flag keeps its value.
    QCoro::Task<> initTheme();

    // Flips the flag at once and starts storing the new value in the background.
    void toggleDarkMode();

  private:
    provider::Ref& ref_;
};
