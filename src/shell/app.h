#pragma once

#include <QColor>
#include <QVariantAnimation>

#include "provider/consumer_widget.h"

class AppHeader;
class KeyboardAccess;
class ToolNavigator;
class ToolView;
class StatusBar;

// The root view: picks the light or dark theme from the dark-mode flag and
// lays out the header, the navigation rail beside the tool area, and the
// status bar. The theme's page background, which shows behind the header,
// the rail and the tool area, cross-fades over 200 ms when the flag changes.
class App : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int themeFadeMs = 200;

    explicit App(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The page background as drawn right now (mid-fade during a theme change).
    QColor pageBackground() const { return background_; }
    bool isThemeFading() const { return fade_.state() == QAbstractAnimation::Running; }

    AppHeader* header() const { return header_; }
    ToolNavigator* navigator() const { return navigator_; }
    ToolView* toolView() const { return toolView_; }
    StatusBar* statusBar() const { return statusBar_; }
    KeyboardAccess* keyboardAccess() const { return keyboard_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab in reading order: the rail, the tool, the status bar,
    // the window buttons.
    bool focusNextPrevChild(bool next) override;

  private:
    AppHeader* header_;
    ToolNavigator* navigator_;
    ToolView* toolView_;
    StatusBar* statusBar_;
    KeyboardAccess* keyboard_;
    QColor background_;
    QColor targetBackground_;
    QVariantAnimation fade_;
};
