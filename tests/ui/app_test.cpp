/*
 * Tests the application window: how the header, navigator rail, tool view and status bar divide an
 * 1100×700 window, and what the first run and a stored light mode print to stdout. It also covers
 * the cross-fade between backgrounds, the pixels drawn in each mode, and flipping the dark mode
 * switch in settings. Each test clears the stored preferences and builds the App on a provider
 * container of its own.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSettings>

#include "screenshot.h"
#include "shell/app.h"
#include "shell/app_header.h"
#include "shell/shell_providers.h"
#include "shell/status_bar.h"
#include "shell/tool_navigator.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "ui_test_support.h"

namespace {

class AppTest : public ::testing::Test {
  protected:
    // Clearing preferences first makes every test start as a first run unless it writes a setting
    // itself.
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_F(AppTest, BandsFillTheWindowExactly) {
    provider::ProviderContainer container;
    App app(container);
    app.resize(1100, 700);
    app.show();
    ui_test::settle();

    EXPECT_EQ(app.header()->geometry(), QRect(0, 0, 1100, 30));
    // Height 700 − 55 = 645: 30 pixels of header above and 25 pixels of status bar below.
    EXPECT_EQ(app.navigator()->geometry(), QRect(0, 30, 220, 700 - 55));
    // Starts right of the 220-pixel rail and takes the remaining width, 1100 − 220 = 880.
    EXPECT_EQ(app.toolView()->geometry(), QRect(220, 30, 1100 - 220, 700 - 55));
    // The 25-pixel bar fills rows 675 to 699.
    EXPECT_EQ(app.statusBar()->geometry(), QRect(0, 700 - 25, 1100, 25));
}

TEST_F(AppTest, FirstRunPrintsTheTwoLinesAndStaysDark) {
    provider::ProviderContainer container;
    testing::internal::CaptureStdout();
    App app(container);
    app.resize(1100, 700);
    app.show();
    // Runs past the whole fade, so the final background is read.
    ui_test::runFor(App::themeFadeMs + 50);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Shared pref null\n"
              "Inside init theme : isDarkEnabled = true\n");
    EXPECT_TRUE(container.read(themeStateProvider));
    EXPECT_EQ(app.pageBackground(), QColor(AppColors::grey900));
}

TEST_F(AppTest, StoredLightStartsDarkThenCrossFadesToWhite) {
    {
        // Scoped so the setting is written before the App reads it.
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("THEME_STATE"), false);
    }
    provider::ProviderContainer container;
    testing::internal::CaptureStdout();
    App app(container);
    // The first build ran with the initial flag.
    EXPECT_EQ(app.pageBackground(), QColor(AppColors::grey900));
    app.resize(1100, 700);
    app.show();
    ui_test::settle();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Shared pref false\n"
              "Inside init theme : isDarkEnabled = false\n");
    EXPECT_FALSE(container.read(themeStateProvider));

    // Part way through the 200 ms fade the background lies between the two.
    ui_test::runFor(80);
    EXPECT_TRUE(app.isThemeFading());
    const QColor mid = app.pageBackground();
    EXPECT_GT(mid.red(), 0x21);
    EXPECT_LT(mid.red(), 0xFF);
    ui_test::runFor(App::themeFadeMs);
    EXPECT_FALSE(app.isThemeFading());
    EXPECT_EQ(app.pageBackground(), QColor(AppColors::white));
}

struct ThemePixels {
    bool dark;
    QRgb page;
};

class AppThemePixelTest : public AppTest, public ::testing::WithParamInterface<ThemePixels> {};

// What is drawn, not only what is set: the header strip, the rail and the tool
// area show the page background; the header line and the rail line stay blue.
TEST_P(AppThemePixelTest, BandsShowThePageBackgroundAndBlueLines) {
    const ThemePixels& c = GetParam();
    provider::ProviderContainer container;
    App app(container);
    app.resize(1100, 700);
    app.show();
    ui_test::settle();
    container.notifier(themeStateProvider).setState(c.dark);
    // The full fade plus 60 ms, so no blended colour remains when the pixels are read.
    ui_test::runFor(App::themeFadeMs + 60);

    const QImage image = app.grab().toImage();
    const QColor page(c.page);
    const QColor blue(AppColors::blue);
    // y = 29 is the last row of the 30-pixel header, x = 219 is the last column of the rail, and y
    // = 690 falls inside the status bar, which spans 675 to 699.
    EXPECT_EQ(QColor(image.pixel(500, 10)), page);    // header strip
    EXPECT_EQ(QColor(image.pixel(500, 29)), blue);    // line under the strip
    EXPECT_EQ(QColor(image.pixel(100, 600)), page);   // rail below its entries
    EXPECT_EQ(QColor(image.pixel(219, 400)), blue);   // rail's right edge
    EXPECT_EQ(QColor(image.pixel(1000, 600)), page);  // tool area
    EXPECT_EQ(QColor(image.pixel(1000, 690)), blue);  // status bar
}

INSTANTIATE_TEST_SUITE_P(Modes, AppThemePixelTest,
                         ::testing::Values(ThemePixels{true, AppColors::grey900},
                                           ThemePixels{false, AppColors::white}),
                         [](const auto& info) { return info.param.dark ? "Dark" : "Light"; });

TEST_F(AppTest, SwitchingTheModeFromSettingsRecoloursTheWindowAndStoresIt) {
    provider::ProviderContainer container;
    App app(container);
    app.resize(1100, 700);
    app.show();
    ui_test::settle();
    // Selects the option whose view holds the DarkModeSwitch that flipTo() looks for.
    container.notifier(optionIndexProvider).setState(3);
    ui_test::settle();

    // Flips the switch of the settings screen as it is now, and checks the
    // debug line, the flag, the page colour and the stored value.
    const auto flipTo = [&](bool dark) {
        // Looked up on each flip, in whatever view is current at that moment.
        auto* toggle = app.toolView()->currentView()->findChild<QAbstractButton*>(
            QStringLiteral("DarkModeSwitch"));
        ASSERT_NE(toggle, nullptr);
        const std::string text = dark ? "true" : "false";
        testing::internal::CaptureStdout();
        toggle->click();
        ui_test::runFor(App::themeFadeMs + 60);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Saved state isDark : " + text + "\n");
        EXPECT_EQ(container.read(themeStateProvider), dark);
        EXPECT_EQ(app.pageBackground(), QColor(dark ? AppColors::grey900 : AppColors::white));
        // The stored value is read back as the text "true" or "false", matching the printed line.
        EXPECT_EQ(QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"))
                      .value(QStringLiteral("THEME_STATE"))
                      .toString()
                      .toStdString(),
                  text);
    };
    flipTo(false);
    flipTo(true);  // and back
}

}  // namespace
