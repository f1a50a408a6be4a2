/*
 * Checks the settings screen in both dark and light mode. Each run builds a full App on a fresh
 * provider container and opens tool index 3, which must be a SettingsView. It then checks the
 * heading and the Dark Mode label: their text, font size, mode-dependent text colour and
 * positions. It checks that the switch state matches the mode and saves one screenshot per mode.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "screenshot.h"
#include "shell/app.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/settings/settings_view.h"
#include "ui_test_support.h"
#include "widgets/material_switch.h"

namespace {

class SettingsViewTest : public ::testing::TestWithParam<bool> {
  protected:
    // Stored preferences from an earlier test would otherwise reach the new App, so the starting
    // theme and tool would not depend on the parameter alone.
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_P(SettingsViewTest, HeadingLabelAndSwitchFollowTheFlag) {
    const bool dark = GetParam();
    provider::ProviderContainer container;
    App app(container);
    ui_test::showApp(app, container, dark, 3);

    auto* settings = qobject_cast<SettingsView*>(app.toolView()->currentView());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->heading()->text(), "Settings");
    EXPECT_EQ(settings->heading()->font().pixelSize(), 20);
    const QColor text(dark ? AppColors::grey300 : AppColors::grey900);
    EXPECT_EQ(settings->heading()->palette().color(QPalette::WindowText), text);
    EXPECT_EQ(settings->darkModeLabel()->text(), "Dark Mode");
    EXPECT_EQ(settings->darkModeLabel()->palette().color(QPalette::WindowText), text);
    EXPECT_EQ(settings->darkModeSwitch()->isOn(), dark);

    // Top left of the tool area, inside the 20 pixel margin; the switch 20
    // pixels right of its label.
    EXPECT_EQ(settings->heading()->geometry().topLeft(), QPoint(20, 20));
    // geometry().right() is the label's last pixel column, so +1 is the first column after it. For
    // example, a label at 100 with width 80 ends at 179, so the switch must start at 200.
    EXPECT_EQ(settings->darkModeSwitch()->geometry().left(),
              settings->darkModeLabel()->geometry().right() + 1 + 20);

    saveScreenshot(app, dark ? QStringLiteral("settings_dark") : QStringLiteral("settings_light"));
}

// The lambda gives the two instances the names
// Modes/SettingsViewTest.HeadingLabelAndSwitchFollowTheFlag/Dark and .../Light.
INSTANTIATE_TEST_SUITE_P(Modes, SettingsViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
