#pragma once

#include <QColor>
#include <QSize>

namespace desktop {

enum class TitleBarStyle { normal, hidden };

// The options a program applies to its main window once, at start.
struct WindowOptions {
    QSize size;
    bool center = true;
    QColor backgroundColor;
    bool skipTaskbar = false;
    TitleBarStyle titleBarStyle = TitleBarStyle::normal;
    bool windowButtonVisible = true;
};

}  // namespace desktop
