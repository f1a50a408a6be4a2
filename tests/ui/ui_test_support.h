#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

#include "qt_printers.h"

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

}  // namespace ui_test
