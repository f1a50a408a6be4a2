// When the playground's module cannot be loaded, its screen says why,
// readable in both modes.
#include <gtest/gtest.h>

#include "provider/provider_container.h"
#include "screenshot.h"
#include "shell/playground_missing_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "ui_test_support.h"
#include "widgets/selectable_text.h"

namespace {

// The parameter is the dark flag; each run builds its own container, so theme state cannot carry
// over between runs.
class PlaygroundMissingViewTest : public ::testing::TestWithParam<bool> {};

TEST_P(PlaygroundMissingViewTest, SaysWhyInTheModesTextColour) {
    const bool dark = GetParam();
    provider::ProviderContainer container;
    container.notifier(themeStateProvider).setState(dark);
    const QString why = QStringLiteral(
        "The API playground could not be loaded: libquorvane_playground.so is not installed "
        "beside /usr/bin/quorvane");
    PlaygroundMissingView view(why, container);
    view.resize(800, 300);
    // The window fill is set to the mode's background, so the screenshot shows the message against
    // the colour it is meant to sit on.
    QPalette background = view.palette();
    background.setColor(QPalette::Window, QColor(dark ? AppColors::grey900 : AppColors::white));
    view.setAutoFillBackground(true);
    view.setPalette(background);
    view.show();
    ui_test::settle();

    // The message must show the reason text unchanged.
    EXPECT_EQ(view.message()->text(), why);
    EXPECT_EQ(view.message()->palette().color(QPalette::WindowText),
              QColor(dark ? AppColors::grey200 : AppColors::grey900));
    // Follows a mode change.
    container.notifier(themeStateProvider).setState(!dark);
    ui_test::settle();
    EXPECT_EQ(view.message()->palette().color(QPalette::WindowText),
              QColor(!dark ? AppColors::grey200 : AppColors::grey900));
    // The test switches back to the parameter's mode before the screenshot, so the saved image
    // matches its file name.
    container.notifier(themeStateProvider).setState(dark);
    ui_test::settle();
    saveScreenshot(view, dark ? QStringLiteral("playground_missing_dark")
                              : QStringLiteral("playground_missing_light"));
}

// Runs once with dark true and once with false, naming the cases Dark and Light.
INSTANTIATE_TEST_SUITE_P(Modes, PlaygroundMissingViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
