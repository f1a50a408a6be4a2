#include "window/window_control.h"

#include <QWindow>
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
    // Nothing to set up over Qt: the window and its screen are ready once the
    // QApplication exists.
    co_return;
}

QCoro::Task<> WindowControl::waitUntilReadyToShow() {
    note("waitUntilReadyToShow");
    // Polishing now, not at the first show, keeps the style from resetting
    // the background colour set below. The native window is created when it is
    // first shown, after the options are set. One turn of the event loop lets the content's first
    // builds run.
    window_.ensurePolished();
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
    window_.setBackgroundColor(color);
}

// QWidget::setWindowFlags hides a shown window (and a hidden window then loses
// its activation); a window that already has its native side gets the new
// flags through it instead, without leaving the screen.
void WindowControl::applyFlags(Qt::WindowFlags flags) {
    if (flags == window_.windowFlags()) {
        return;
    }
    QWindow* native = window_.windowHandle();
    if (native != nullptr && window_.testAttribute(Qt::WA_WState_Created)) {
        window_.overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        window_.setWindowFlags(flags);
    }
}

void WindowControl::setSkipTaskbar(bool skip) {
    note("setSkipTaskbar");
    // A tool window stays out of the task bar; a normal window is listed.
    const Qt::WindowFlags flags = window_.windowFlags() & ~Qt::WindowType_Mask;
    applyFlags(flags | (skip ? Qt::Tool : Qt::Window));
}

void WindowControl::setTitleBarStyle(TitleBarStyle style, bool windowButtonVisible) {
    note("setTitleBarStyle");
    const bool hidden = style == TitleBarStyle::hidden;
    // Dropping the native frame must not shift the window: its outer corner
    // stays where centring put it.
    const QPoint corner = window_.pos();
    applyFlags(hidden ? window_.windowFlags() | Qt::FramelessWindowHint
                      : window_.windowFlags() & ~Qt::FramelessWindowHint);
    if (hidden) {
        // Without a frame the content's corner is the window's corner.
        window_.setGeometry(QRect(corner, window_.size()));
    } else {
        window_.move(corner);
    }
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

QCoro::Task<> WindowControl::focus() {
    note("focus");
    window_.activateWindow();
    window_.setFocus(Qt::ActiveWindowFocusReason);
    // Activation is asynchronous on most platforms, and a deactivation from
    // the window's earlier life (a host that showed it in another state) may
    // still be queued: look again after one turn of the event loop.
    using namespace std::chrono_literals;
    co_await QCoro::sleepFor(0ms);
    if (!window_.isActiveWindow() && window_.isVisible()) {
        window_.activateWindow();
        window_.setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace desktop
