#pragma once

#include <QColor>

// The studio's three panels (preview, sliders, code) lie on the page in black
// at alpha 100 of 255 in dark mode and at alpha 5 in light mode.
inline QColor studioPanelColor(bool darkMode) {
    return QColor(0, 0, 0, darkMode ? 100 : 5);
}
