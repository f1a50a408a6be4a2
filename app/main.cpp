/*
 * Refuses to start without a display, printing a headless command and exiting with 1. Otherwise it
 * builds the application, the provider container, the window and its control, and hands them to
 * Startup. The event loop then runs while Startup's coroutine proceeds.
 */
#include <QApplication>
#include <cstdio>

#include "provider/provider_container.h"
#include "shell/startup.h"
#include "window/frameless_window.h"
#include "window/window_control.h"

int main(int argc, char** argv) {
    if (!Startup::hasDisplay()) {
        std::fputs(
            "quorvane: no display available; start it headless with: "
            "xvfb-run -s '-screen 0 1280x800x24' build/bin/quorvane\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);
    Startup::prepareApplication();
    // The installed desktop entry's id, by which Wayland sessions find the
    // window's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));

    provider::ProviderContainer container;
    desktop::FramelessWindow window;
    desktop::WindowControl control(window);
    Startup startup(container, window, control);
    QCoro::Task<> started = startup.run();
    return QApplication::exec();
}
