#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

#include <optional>

#include "qt_printers.h"
#include "shell/app.h"
#include "shell/shell_providers.h"
#include "theme/theme_providers.h"

// Helpers shared by the widget tests.
namespace ui_test {

// Runs pending events (queued rebuilds, posted layout requests).
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Runs the event loop for `ms` milliseconds, so that animations advance.
inline void runFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(1);
    }
}

// Removes every stored preference (the sandboxed QSettings of the test run).
inline void clearPreferences() {
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    settings.clear();
    settings.sync();
}

// Shows the application at its window size in the given mode, on the given
// tool (or the one it starts with), and lets the theme's cross-fade finish.
inline void showApp(App& app, provider::ProviderContainer& container, bool dark,
                    std::optional<int> tool = std::nullopt) {
    app.resize(1100, 700);
    app.show();
    settle();
    container.notifier(themeStateProvider).setState(dark);
    if (tool) {
        container.notifier(optionIndexProvider).setState(*tool);
    }
    runFor(App::themeFadeMs + 60);
}

}  // namespace ui_test
