/*
 * Defines the two theme records and four heading styles as function-local statics created on first
 * call, and installs the application-wide widget look. That look is the Fusion style, a palette
 * built from the Material colours, the default text font and a stylesheet. installApplicationStyle
 * registers the interface fonts first, so the Roboto family that AppFonts::text names exists when
 * it becomes the application font.
 */
#include "theme/app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"

const AppThemeData& AppTheme::lightTheme() {
    // Only the four colours are set here; title size 20, elevation 0 and dense inputs come from
    // AppThemeData's defaults and are the same in both themes.
    static const AppThemeData theme{
        .primary = QColor(AppColors::blue),
        .pageBackground = QColor(AppColors::white),
        .appBarBackground = QColor(AppColors::blue),
        .appBarForeground = QColor(AppColors::white),
    };
    return theme;
}

const AppThemeData& AppTheme::darkTheme() {
    // The dark theme differs from the light one only in pageBackground (grey 900) and
    // appBarBackground (black).
    static const AppThemeData theme{
        .primary = QColor(AppColors::blue),
        .pageBackground = QColor(AppColors::grey900),
        .appBarBackground = QColor(AppColors::black),
        .appBarForeground = QColor(AppColors::white),
    };
    return theme;
}

const TextStyle& AppTheme::lightSubHeadingStyle() {
    // The dark heading styles use grey 300 instead of grey 900, so their text stays readable on
    // the grey 900 page.
    static const TextStyle style{16, QColor(AppColors::grey900)};
    return style;
}

const TextStyle& AppTheme::darkSubHeadingStyle() {
    static const TextStyle style{16, QColor(AppColors::grey300)};
    return style;
}

const TextStyle& AppTheme::lightToolHeadingStyle() {
    static const TextStyle style{20, QColor(AppColors::grey900)};
    return style;
}

const TextStyle& AppTheme::darkToolHeadingStyle() {
    static const TextStyle style{20, QColor(AppColors::grey300)};
    return style;
}

void AppTheme::installApplicationStyle() {
    AppFonts::loadInterfaceFonts();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // Text takes the light Material 3 default in both modes; only views that colour themselves
    // change with the mode.
    const QColor text = defaultTextColor();
    QPalette p;
    p.setColor(QPalette::Window, QColor(AppColors::white));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(AppColors::white));
    p.setColor(QPalette::AlternateBase, QColor(AppColors::grey100));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(AppColors::white));
    // Buttons are white with blue text, the primary colour.
    p.setColor(QPalette::ButtonText, QColor(AppColors::blue));
    p.setColor(QPalette::Highlight, QColor(AppColors::blue));
    p.setColor(QPalette::HighlightedText, QColor(AppColors::white));
    // These repeat the colours of the stylesheet's QToolTip rule.
    p.setColor(QPalette::ToolTipBase, QColor(0xFF313033));
    p.setColor(QPalette::ToolTipText, QColor(0xFFF4EFF4));
    p.setColor(QPalette::PlaceholderText, outlineColor());
    p.setColor(QPalette::Link, QColor(AppColors::blue));
    // Disabled text is the default text colour's RGB, 1A1C1E, at alpha 0x61 (97 of 255, about 38
    // percent opacity).
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x611A1C1E));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x611A1C1E));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x611A1C1E));
    QApplication::setPalette(p);
    QApplication::setFont(AppFonts::text());
    // The stylesheet covers only tool tips, menus, scroll bars and scroll areas; every other
    // widget is drawn from the palette set above.
    qApp->setStyleSheet(styleSheet());
}

// Scroll bars are 10 pixels thick with a translucent grey handle and no arrow buttons, since
// add-line and sub-line are sized 0. A scroll area and the widget inside its viewport are
// transparent, so the page behind them shows.
QString AppTheme::styleSheet() {
    return QStringLiteral(R"(
QToolTip {
    color: #F4EFF4; background: #313033; border: none; border-radius: 4px;
    padding: 4px 8px; font-size: 12px;
}
QMenu {
    background: #F3F3FA; border: none; border-radius: 4px; padding: 8px 0;
}
QMenu::item { padding: 8px 24px 8px 12px; color: #1A1C1E; }
QMenu::item:selected { background: #E3E3EA; }
QMenu::item:disabled { color: #9E9E9E; }
QMenu::separator { height: 1px; background: #C3C6CF; margin: 8px 0; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle:vertical {
    background: rgba(158, 158, 158, 140); border-radius: 3px; min-height: 32px; margin: 2px;
}
QScrollBar::handle:horizontal {
    background: rgba(158, 158, 158, 140); border-radius: 3px; min-width: 32px; margin: 2px;
}
QScrollBar::handle:hover { background: rgba(117, 117, 117, 200); }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
)");
}
