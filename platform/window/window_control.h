#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <functional>

#include <qcoro/qcorotask.h>

#include "window/screen_geometry.h"
#include "window/window_options.h"

namespace desktop {

class FramelessWindow;

// The operations a program uses to configure and show its main window. Each is
// complete when it returns, except the two waits, which yield to the event
// loop, and focus, which waits for the activation. The display geometry comes from a source that
// tests can replace.
class WindowControl {
  public:
    explicit WindowControl(FramelessWindow& window,
                           ScreenGeometrySource screens = &ScreenGeometry::primary);

    // Prepares the window for the operations below.
    QCoro::Task<> ensureInitialized();
    // Returns once the native window exists and can be configured.
    QCoro::Task<> waitUntilReadyToShow();

    bool isFullScreen() const;
    bool isMaximized() const;
    bool isMinimized() const;

    void setFullScreen(bool fullScreen);
    void unmaximize();
    void restore();
    void setSize(QSize size);
    // Centres the window on the primary display's visible area.
    void center();
    void setBackgroundColor(const QColor& color);
    void setSkipTaskbar(bool skip);
    // Hidden: no native title bar; the content reaches the top edge, and our
    // own window buttons show when windowButtonVisible is set.
    void setTitleBarStyle(TitleBarStyle style, bool windowButtonVisible);
    // Shows the window (restoring it first when minimised), active unless
    // `inactive`.
    void show(bool inactive = false);
    // Gives the window the keyboard focus; complete once the window is active.
    QCoro::Task<> focus();

    // Receives the name of every operation as it runs (for diagnostics and
    // tests of the start-up order).
    void setTrace(std::function<void(const QString&)> trace) { trace_ = std::move(trace); }

  private:
    void note(const char* operation) const;
    void applyFlags(Qt::WindowFlags flags);

    FramelessWindow& window_;
    ScreenGeometrySource screens_;
    std::function<void(const QString&)> trace_;
};

}  // namespace desktop
