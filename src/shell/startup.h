#pragma once

#include <qcoro/qcorotask.h>

#include "provider/provider_container.h"
#include "window/window_options.h"

class App;

namespace desktop {
class FramelessWindow;
class WindowControl;
}  // namespace desktop

// What main() does, as a unit that tests and the start-up benchmark drive:
// start the root view inside the window, then configure the window through the
// window control and show it.
class Startup {
  public:
    // The window options, applied once per run.
    static const desktop::WindowOptions& windowOptions();

    // Names the application (organisation and application "Quorvane", which
    // place its settings and data) and installs fonts and style. Call once
    // after the QApplication exists.
    static void prepareApplication();

    // Whether a display is available to the UI toolkit; without one the
    // toolkit would abort with its own message.
    static bool hasDisplay();

    Startup(provider::ProviderContainer& container, desktop::FramelessWindow& window,
            desktop::WindowControl& control);

    // Starts App in the window, then applies the options and shows and
    // focuses the window, awaiting each window operation in turn.
    QCoro::Task<> run();

    App* app() const { return app_; }

  private:
    provider::ProviderContainer& container_;
    desktop::FramelessWindow& window_;
    desktop::WindowControl& control_;
    App* app_ = nullptr;
};
