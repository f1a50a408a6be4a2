/*
 * Supplies the fixed window options, the application's names and style, a check for a display, and
 * the start-up sequence. run creates the root view and puts it in the window before awaiting
 * anything. It then waits until the window control is initialised and ready to show. It clears any
 * full-screen, maximised or minimised state, so that the size and centring apply to a normal
 * window. Finally it applies the options, shows the window and awaits focus.
 */
#include "shell/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "shell/app.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "window/frameless_window.h"
#include "window/window_control.h"

const desktop::WindowOptions& Startup::windowOptions() {
    // Built on the first call and returned unchanged by every later call.
    static const desktop::WindowOptions options{
        .size = QSize(1100, 700),
        .center = true,
        .backgroundColor = QColor(AppColors::blue),
        .skipTaskbar = false,
        .titleBarStyle = desktop::TitleBarStyle::hidden,
        .windowButtonVisible = true,
    };
    return options;
}

void Startup::prepareApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    AppTheme::installApplicationStyle();
}

bool Startup::hasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // A variable that is set but empty counts as absent.
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // With no platform plugin forced, either display server is enough.
    if (platform.isEmpty()) {
        return x11 || wayland;
    }
    // An explicit platform plugin: the two display servers need their
    // display; the others (offscreen, vnc, eglfs, ...) bring their own.
    if (platform.startsWith(QLatin1String("xcb"))) {
        return x11;
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return wayland;
    }
    return true;
#else
    // On other systems the display is taken to be always present.
    return true;
#endif
}

Startup::Startup(provider::ProviderContainer& container, desktop::FramelessWindow& window,
                 desktop::WindowControl& control)
    : container_(container), window_(window), control_(control) {}

QCoro::Task<> Startup::run() {
    // The root view first: its creation starts loading the stored theme, which
    // runs while the window is being configured.
    app_ = new App(container_);
    window_.setContent(app_);
    window_.setWindowTitle(QStringLiteral("Quorvane"));

    const desktop::WindowOptions& options = windowOptions();
    co_await control_.ensureInitialized();
    co_await control_.waitUntilReadyToShow();
    // All three states are read before any of them is changed, so undoing one cannot alter what is
    // read for the others.
    const bool fullScreen = control_.isFullScreen();
    const bool maximized = control_.isMaximized();
    const bool minimized = control_.isMinimized();
    if (fullScreen) {
        control_.setFullScreen(false);
    }
    if (maximized) {
        control_.unmaximize();
    }
    if (minimized) {
        control_.restore();
    }
    control_.setSize(options.size);
    if (options.center) {
        control_.center();
    }
    control_.setBackgroundColor(options.backgroundColor);
    control_.setSkipTaskbar(options.skipTaskbar);
    control_.setTitleBarStyle(options.titleBarStyle, options.windowButtonVisible);
    control_.show(false);
    co_await control_.focus();
}
