#pragma once

#include <QColor>
#include <QString>

#include "theme/app_theme_data.h"
#include "theme/text_style.h"

// The two themes and the four heading styles. Each value is created on first
// use and kept unchanged for the run. A view picks the dark member when the
// dark-mode flag is on and the light one otherwise.
class AppTheme {
  public:
    static const AppThemeData& lightTheme();
    static const AppThemeData& darkTheme();
    static const AppThemeData& of(bool darkMode) { return darkMode ? darkTheme() : lightTheme(); }

    // Size 16: section titles inside the tool screens.
    static const TextStyle& lightSubHeadingStyle();
    static const TextStyle& darkSubHeadingStyle();
    // Size 20: the title of a tool screen.
    static const TextStyle& lightToolHeadingStyle();
    static const TextStyle& darkToolHeadingStyle();
    static const TextStyle& subHeadingStyle(bool darkMode) {
        return darkMode ? darkSubHeadingStyle() : lightSubHeadingStyle();
    }
    static const TextStyle& toolHeadingStyle(bool darkMode) {
        return darkMode ? darkToolHeadingStyle() : lightToolHeadingStyle();
    }

    // Light Material 3 defaults for components that a view leaves uncoloured
    // (in both modes).
    static QColor defaultTextColor() { return QColor(0xFF1A1C1E); }
    static QColor defaultIconColor() { return QColor(0xFF1A1C1E); }
    static QColor outlineColor() { return QColor(0xFF73777F); }
    static QColor surfaceVariantColor() { return QColor(0xFFDFE2EB); }

    // The widget style shared by both themes: Fusion with a Material palette,
    // Roboto as the default font, and the stylesheet below. Loads the embedded
    // fonts first. Call once after the QApplication exists.
    static void installApplicationStyle();
    // Stylesheet for the stock widgets (scroll bars, menus, tool tips, text
    // fields) in the light Material 3 look.
    static QString styleSheet();
};
