#include "window/window_control.h"

#include <QPalette>
#include <chrono>

#include <qcoro/qcorotimer.h>

#include "window/frameless_window.h"

namespace desktop {

WindowControl::WindowControl(FramelessWindow& window, ScreenGeometrySource screens)
    : window_(window), screens_(std::move(screens)) {}

void WindowControl::note(const char* operation) const {
    if (trace_) {
        trace_(QString::fromLatin1(operation));
    }
}

QCoro::Task<> WindowControl::ensureInitialized() {
    note("ensureInitialized");
    initialized_ = true;
    co_return;
}

QCoro::Task<> WindowControl::waitUntilReadyToShow() {
    note("waitUntilReadyToShow");
    // Creating the native window lets the flags and geometry set below apply
    // before it is first mapped. One turn of the event loop lets the content's
    // first builds run.
    window_.winId();
    using namespace std::chrono_literals;
    co_await QCoro::sleepFor(0ms);
}

bool WindowControl::isFullScreen() const {
    note("isFullScreen");
    return window_.windowState().testFlag(Qt::WindowFullScreen);
}

bool WindowControl::isMaximized() const {
    note("isMaximized");
    return window_.windowState().testFlag(Qt::WindowMaximized);
}

bool WindowControl::isMinimized() const {
    note("isMinimized");
    return window_.windowState().testFlag(Qt::WindowMinimized);
}

void WindowControl::setFullScreen(bool fullScreen) {
    note("setFullScreen");
    window_.setWindowState(fullScreen ? window_.windowState() | Qt::WindowFullScreen
                                      : window_.windowState() & ~Qt::WindowFullScreen);
}

void WindowControl::unmaximize() {
    note("unmaximize");
    window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
}

void WindowControl::restore() {
    note("restore");
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
}

void WindowControl::setSize(QSize size) {
    note("setSize");
    window_.resize(size);
}

void WindowControl::center() {
    note("center");
    window_.move(screens_().centredTopLeft(window_.size()));
}

void WindowControl::setBackgroundColor(const QColor& color) {
    note("setBackgroundColor");
    QPalette p = window_.palette();
    p.setColor(QPalette::Window, color);
    window_.setPalette(p);
    window_.setAutoFillBackground(true);
}

void WindowControl::setSkipTaskbar(bool skip) {
    note("setSkipTaskbar");
    // A tool window stays out of the task bar; a normal window is listed.
    const Qt::WindowFlags flags = window_.windowFlags() & ~Qt::WindowType_Mask;
    window_.setWindowFlags(flags | (skip ? Qt::Tool : Qt::Window));
}

void WindowControl::setTitleBarStyle(TitleBarStyle style, bool windowButtonVisible) {
    note("setTitleBarStyle");
    const bool hidden = style == TitleBarStyle::hidden;
    window_.setWindowFlag(Qt::FramelessWindowHint, hidden);
    window_.setWindowButtonsVisible(hidden && windowButtonVisible);
}

void WindowControl::show(bool inactive) {
    note("show");
    if (window_.windowState().testFlag(Qt::WindowMinimized)) {
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    }
    if (inactive) {
        window_.setAttribute(Qt::WA_ShowWithoutActivating, true);
        window_.show();
        return;
    }
    window_.setAttribute(Qt::WA_ShowWithoutActivating, false);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void WindowControl::focus() {
    note("focus");
    window_.activateWindow();
    window_.setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace desktop
