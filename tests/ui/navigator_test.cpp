/*
 * Drives a full App window through its navigator the way a user would: it clicks entry buttons,
 * then checks which tool view is shown, which entries are marked selected and what the option
 * index provider holds. Each test starts with cleared preferences, its own provider container and
 * an App shown at 1100 by 700. After every click it lets the event loop settle, so switches,
 * teardowns and repaints have finished before anything is asserted. The helpers read state only
 * through the App's navigator, its tool view and the container, so each test compares what is on
 * screen with the stored index. A parameterised subclass reruns the colour checks for the dark and
 * light theme states.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "playground_test_support.h"
#include "shell/app.h"
#include "shell/navigator_option.h"
#include "shell/shell_providers.h"
#include "shell/tool_navigator.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/about/about_view.h"
#include "tools/api_playground/api_playground_entry.h"
#include "tools/container_studio/container_builder.h"
#include "tools/settings/settings_view.h"
#include "ui_test_support.h"
#include "widgets/flat_button.h"
#include "widgets/icon_button.h"

namespace {

class NavigatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Preferences are cleared before the App is built, so state stored by an earlier test
        // cannot leak into this one.
        ui_test::clearPreferences();
        app = std::make_unique<App>(container);
        app->resize(1100, 700);
        app->show();
        ui_test::settle();
    }

    // Entries are indexed in tool order: 0 is API Playground and 4 is About, as the first test
    // checks.
    NavigatorOption* entry(int index) const { return app->navigator()->options().at(index); }
    QWidget* shown() const { return app->toolView()->currentView(); }
    // The index is -1 on the start page, before any entry has been pressed.
    int toolIndex() { return container.read(optionIndexProvider); }

    // Every tap settles the event loop, so assertions that follow a tap see the finished switch.
    void tap(int index) {
        entry(index)->entryButton()->click();
        ui_test::settle();
    }

    // Counts entries flagged as selected; the tests expect 0 on the start page and exactly 1 after
    // any tap.
    int markedCount() const {
        int marked = 0;
        for (NavigatorOption* option : app->navigator()->options()) {
            marked += option->isMarkedSelected() ? 1 : 0;
        }
        return marked;
    }

    // The container is declared before app, so it is built first and destroyed after it; the App
    // is constructed from it in SetUp.
    provider::ProviderContainer container;
    std::unique_ptr<App> app;
};

TEST_F(NavigatorTest, FiveEntriesInToolOrderOnlyPlaygroundHasAdd) {
    const QStringList labels{"API Playground", "Data Class Generator", "Container Studio",
                             "Settings", "About"};
    ASSERT_EQ(app->navigator()->options().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entry(i)->label(), labels[i]);
        EXPECT_EQ(entry(i)->toolIndex(), i);
        EXPECT_EQ(entry(i)->entryButton()->text(), labels[i]);
        // Only the playground entry, index 0, carries an add button; every other entry must return
        // null.
        EXPECT_EQ(entry(i)->addButton() != nullptr, i == 0) << i;
    }
    EXPECT_EQ(entry(0)->addButton()->iconSize(), 18);
    EXPECT_EQ(app->navigator()->width(), 220);
}

TEST_F(NavigatorTest, StartsOnAboutWithNoEntryMarked) {
    // The start page shows an AboutView but leaves the index at -1 and no entry marked.
    EXPECT_EQ(toolIndex(), -1);
    EXPECT_NE(qobject_cast<AboutView*>(shown()), nullptr);
    EXPECT_EQ(markedCount(), 0);
}

TEST_F(NavigatorTest, PressingAboutAtStartMarksItAndKeepsAbout) {
    // Pressing About at start stores index 4 and marks it, even though a view of the same type
    // stays on screen.
    tap(4);
    EXPECT_EQ(toolIndex(), 4);
    EXPECT_NE(qobject_cast<AboutView*>(shown()), nullptr);
    EXPECT_TRUE(entry(4)->isMarkedSelected());
    EXPECT_EQ(markedCount(), 1);
}

TEST_F(NavigatorTest, EachEntryShowsItsToolAndMarksOnlyItself) {
    // The order is shuffled so that switches go between tools that are not neighbours in the list.
    for (int i : {3, 0, 1, 2, 4}) {
        tap(i);
        EXPECT_EQ(toolIndex(), i);
        EXPECT_EQ(app->toolView()->shownIndex(), i);
        EXPECT_TRUE(entry(i)->isMarkedSelected()) << i;
        EXPECT_EQ(markedCount(), 1) << i;
        // Only three view types are cast for; the playground and the generator pass by being none
        // of them.
        const bool settings = qobject_cast<SettingsView*>(shown()) != nullptr;
        const bool about = qobject_cast<AboutView*>(shown()) != nullptr;
        const bool studio = qobject_cast<ContainerBuilder*>(shown()) != nullptr;
        EXPECT_EQ(settings, i == 3) << i;
        EXPECT_EQ(about, i == 4) << i;
        EXPECT_EQ(studio, i == 2) << i;
    }
}

TEST_F(NavigatorTest, PlaygroundEntryShowsTheTabArea) {
    tap(0);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->objectName(), "ApiToolWindow");
}

TEST_F(NavigatorTest, PressingTheShownToolChangesNothing) {
    tap(3);
    // A QPointer goes null if its widget is deleted, so a rebuilt view can never compare equal to
    // before.data().
    QPointer<QWidget> before = shown();
    // The build count is a second check that the repeated tap constructs no new view.
    const int builds = app->toolView()->buildCount();
    tap(3);
    EXPECT_EQ(shown(), before.data());
    EXPECT_EQ(app->toolView()->buildCount(), builds);
}

TEST_F(NavigatorTest, LeavingAToolTearsItDownAndReturningBuildsItAfresh) {
    tap(3);
    QPointer<QWidget> first = shown();
    tap(4);
    EXPECT_TRUE(first.isNull());  // deleted, not hidden
    tap(3);
    EXPECT_NE(qobject_cast<SettingsView*>(shown()), nullptr);
    // Exactly one SettingsView remains under the tool view, so no earlier instance is kept
    // alongside the new one.
    EXPECT_EQ(app->toolView()->findChildren<SettingsView*>().size(), 1);
}

TEST_F(NavigatorTest, AddButtonRunsTheActionAndNeverSwitchesTools) {
    int added = 0;
    // The counter replaces the add action's handler, so this test checks only that the click
    // reaches the action and leaves navigation untouched.
    container.read(addApiToolTabActionProvider).setHandler([&](provider::Ref&) { ++added; });
    tap(1);
    QPointer<QWidget> generator = shown();

    entry(0)->addButton()->click();
    ui_test::settle();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(toolIndex(), 1);
    EXPECT_EQ(shown(), generator.data());
    EXPECT_TRUE(entry(1)->isMarkedSelected());
    EXPECT_FALSE(entry(0)->isMarkedSelected());
}

// The add action is installed when the app starts: "+" on the start page
// stores a tab at once and leaves the start page as it was.
TEST_F(NavigatorTest, AddButtonAtStartStoresATabAndStaysOnAbout) {
    // The tab count is taken before the click, so the test checks that exactly one tab is added.
    const qsizetype before = ui_test::storedTabs(container).size();
    entry(0)->addButton()->click();
    ui_test::settle();
    EXPECT_EQ(ui_test::storedTabs(container).size(), before + 1);
    EXPECT_EQ(toolIndex(), -1);
    EXPECT_NE(qobject_cast<AboutView*>(shown()), nullptr);
    EXPECT_EQ(markedCount(), 0);
}

TEST_F(NavigatorTest, SelectionBackgroundFadesIn300msBothWays) {
    // The fade target is selectionGrey; at 100 ms into a 300 ms fade, alpha must lie strictly
    // between zero and the target alpha.
    const QColor marked = QColor::fromRgba(AppColors::selectionGrey);
    tap(3);
    ui_test::runFor(100);
    const int midAlpha = entry(3)->background().alpha();
    EXPECT_GT(midAlpha, 0);
    EXPECT_LT(midAlpha, marked.alpha());
    // 100 plus 300 gives 400 ms, past the end of the fade, so the final colour must have been
    // reached.
    ui_test::runFor(300);
    EXPECT_EQ(entry(3)->background(), marked);

    // Selecting another entry fades the old one out on the same timing while the new one fades in.
    tap(1);
    ui_test::runFor(100);
    EXPECT_GT(entry(3)->background().alpha(), 0);
    EXPECT_LT(entry(3)->background().alpha(), marked.alpha());
    ui_test::runFor(300);
    EXPECT_EQ(entry(3)->background().alpha(), 0);
    EXPECT_EQ(entry(1)->background(), marked);
}

// Expected colours for the entry icon, the entry label and the add icon in one theme state.
struct EntryColours {
    bool dark;
    QRgb icon;
    QRgb label;
    QRgb add;
};

class NavigatorColourTest : public NavigatorTest,
                            public ::testing::WithParamInterface<EntryColours> {};

TEST_P(NavigatorColourTest, EntriesPickTheirColoursFromTheFlag) {
    const EntryColours& c = GetParam();
    // The theme changes after the App is already shown, so the test checks that the entries follow
    // a change, not only their colours at start.
    container.notifier(themeStateProvider).setState(c.dark);
    ui_test::settle();
    for (NavigatorOption* option : app->navigator()->options()) {
        EXPECT_EQ(option->entryButton()->iconColor(), QColor(c.icon));
        EXPECT_EQ(option->entryButton()->labelColor(), QColor(c.label));
    }
    EXPECT_EQ(entry(0)->addButton()->iconColor(), QColor(c.add));
}

// Dark mode expects grey300 for all three colours. Light mode expects blue icons with grey900
// labels and a grey900 add icon. Test names end in Dark or Light.
INSTANTIATE_TEST_SUITE_P(Modes, NavigatorColourTest,
                         ::testing::Values(EntryColours{true, AppColors::grey300,
                                                        AppColors::grey300, AppColors::grey300},
                                           EntryColours{false, AppColors::blue, AppColors::grey900,
                                                        AppColors::grey900}),
                         [](const auto& info) { return info.param.dark ? "Dark" : "Light"; });

TEST_F(NavigatorTest, ShortWindowScrollsTheListAndTheLineRunsFullHeight) {
    // At 260 pixels high, the five entries no longer fit, so the scroll bar's maximum must rise
    // above zero.
    app->resize(1100, 260);
    ui_test::settle();
    QScrollBar* bar = app->navigator()->scrollArea()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);

    // The rightmost pixel column is sampled at the top, middle and bottom; all three must be blue,
    // so the edge line runs the full height of the navigator.
    const QImage image = app->navigator()->grab().toImage();
    const int x = image.width() - 1;
    for (int y : {0, image.height() / 2, image.height() - 1}) {
        EXPECT_EQ(QColor(image.pixel(x, y)), QColor(AppColors::blue)) << y;
    }
}

}  // namespace
