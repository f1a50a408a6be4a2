/*
 * Finds a centred window position from a display's reported geometry, and reads the primary
 * display through QGuiApplication.
 */
#include "window/screen_geometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace desktop {

QPoint ScreenGeometry::centredTopLeft(QSize window) const {
    const QPoint origin = visiblePosition.value_or(QPoint(0, 0));
    const QSize area = visibleSize.value_or(size);
    // Example: an area of 1920×1040 at (0,0) and a window of 800×600 give (560,220).
    return origin +
           QPoint((area.width() - window.width()) / 2, (area.height() - window.height()) / 2);
}

ScreenGeometry ScreenGeometry::primary() {
    ScreenGeometry g;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the result has an empty size and no visible area.
    if (screen == nullptr) {
        return g;
    }
    g.size = screen->size();
    const QRect available = screen->availableGeometry();
    if (available.isValid()) {
        g.visiblePosition = available.topLeft();
        g.visibleSize = available.size();
    }
    return g;
}

}  // namespace desktop
