/*
 * Tests the frameless desktop window and how it is brought up at startup. A fake display geometry
 * is passed to WindowControl, and a trace callback records each window operation that Startup
 * performs. The parameterised startup test checks the exact order of those operations from each
 * host window state, and the final size, position, flags and content. The centring cases work
 * through the centre formula on several displays. ShownWindowTest runs the full startup once per
 * test, then drives the header buttons, strip drag, double-click and edge resizing with synthetic
 * mouse events.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QWindow>

#include <qcoro/qcorotask.h>

#include "screenshot.h"
#include "shell/app.h"
#include "shell/app_header.h"
#include "shell/startup.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "ui_test_support.h"
#include "window/frameless_window.h"
#include "window/window_button.h"
#include "window/window_buttons.h"
#include "window/window_control.h"

namespace {

using desktop::ScreenGeometry;

// A 1920 x 1080 display with a 32 pixel panel along its top.
ScreenGeometry panelledDisplay() {
    // The fields are full size, visible-area position and visible-area size. The visible area
    // starts below the 32-pixel panel and is 32 pixels shorter.
    return ScreenGeometry{QSize(1920, 1080), QPoint(0, 32), QSize(1920, 1048)};
}

// The name becomes the test-instance suffix. The state is applied to the window before startup, so
// startup must leave it.
struct HostState {
    const char* name;
    Qt::WindowState state;
    QStringList leaving;  // operations that take the window out of that state
};

class StartupTest : public ::testing::TestWithParam<HostState> {
  protected:
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_P(StartupTest, EndsNormalSizedCentredVisibleAndFocused) {
    const HostState& host = GetParam();
    provider::ProviderContainer container;
    desktop::FramelessWindow window;
    // The window is shown in the host state before startup only for the non-normal cases. In the
    // normal case the window stays hidden until startup shows it.
    if (host.state != Qt::WindowNoState) {
        window.setWindowState(host.state);
        window.show();
        ui_test::settle();
    }
    desktop::WindowControl control(window, panelledDisplay);
    QStringList trace;
    bool rootViewStartedFirst = false;
    // When the first operation is traced, the container must already hold themeStateProvider. This
    // proves the root view read its providers before startup touched the window.
    control.setTrace([&](const QString& op) {
        if (trace.isEmpty()) {
            rootViewStartedFirst = container.contains(themeStateProvider);
        }
        trace << op;
    });
    Startup startup(container, window, control);

    QCoro::waitFor(startup.run());
    ui_test::runFor(20);

    // The three state queries always run. The operations in host.leaving follow only when the
    // window starts in that state. After that comes the same fixed sequence that sizes, centres,
    // styles, shows and focuses the window.
    QStringList expected{"ensureInitialized", "waitUntilReadyToShow", "isFullScreen", "isMaximized",
                         "isMinimized"};
    expected << host.leaving;
    expected << QStringList{"setSize",        "center",           "setBackgroundColor",
                            "setSkipTaskbar", "setTitleBarStyle", "show",
                            "focus"};
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(rootViewStartedFirst);

    EXPECT_EQ(
        window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized),
        Qt::WindowNoState);
    EXPECT_EQ(window.size(), QSize(1100, 700));
    // Frameless: the content's corner is the window's corner.
    EXPECT_EQ(window.geometry().topLeft(), QPoint((1920 - 1100) / 2, 32 + (1048 - 700) / 2));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::Tool));  // listed in the task bar
    EXPECT_TRUE(window.windowButtonsVisible());
    EXPECT_EQ(window.backgroundColor(), QColor(AppColors::blue));
    EXPECT_EQ(window.content(), startup.app());
    EXPECT_EQ(startup.app()->geometry(), QRect(0, 0, 1100, 700));
}

// Each entry pairs a host state with the one operation expected to take the window out of it. The
// normal state expects none.
INSTANTIATE_TEST_SUITE_P(
    HostStates, StartupTest,
    ::testing::Values(HostState{"Normal", Qt::WindowNoState, {}},
                      HostState{"FullScreen", Qt::WindowFullScreen, {"setFullScreen"}},
                      HostState{"Maximized", Qt::WindowMaximized, {"unmaximize"}},
                      HostState{"Minimized", Qt::WindowMinimized, {"restore"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected value is the window's top-left after setSize(1100, 700) and center() on that
// screen.
struct CentreCase {
    const char* name;
    ScreenGeometry screen;
    QPoint expected;
};

class CentringTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentringTest, CentresInTheVisibleArea) {
    const CentreCase& c = GetParam();
    desktop::FramelessWindow window;
    desktop::WindowControl control(window, [&] { return c.screen; });
    control.setSize(QSize(1100, 700));
    control.center();
    EXPECT_EQ(window.pos(), c.expected);
}

// The expected corner is the visible position plus half the visible size minus half the window
// size. Panel: (1920-1100)/2 = 410 and 32 + (1048-700)/2 = 206. Second display: 1920 +
// (2560-1100)/2 = 2650 and (1400-700)/2 = 350. With no visible size, the full 1280 x 800 gives 90
// and 40 + 50. With no visible position, the origin and 1200 x 760 give 50 and 30. On a small
// display the halves go negative: (1024-1100)/2 = -38 and (600-700)/2 = -50.
INSTANTIATE_TEST_SUITE_P(
    Displays, CentringTest,
    ::testing::Values(CentreCase{"Panel", panelledDisplay(), QPoint(410, 206)},
                      CentreCase{"SecondDisplay",
                                 {QSize(2560, 1440), QPoint(1920, 0), QSize(2560, 1400)},
                                 QPoint(1920 + 730, 350)},
                      CentreCase{"NoVisibleSizeUsesFullSize",
                                 {QSize(1280, 800), QPoint(0, 40), std::nullopt},
                                 QPoint(90, 40 + 50)},
                      CentreCase{"NoVisiblePositionUsesOrigin",
                                 {QSize(1280, 800), std::nullopt, QSize(1200, 760)},
                                 QPoint(50, 30)},
                      // A display smaller than the window puts the corner off the visible area.
                      CentreCase{"SmallDisplay",
                                 {QSize(1024, 600), QPoint(0, 0), QSize(1024, 600)},
                                 QPoint(-38, -50)}),
    [](const auto& info) { return std::string(info.param.name); });

// SetUp runs the whole startup against the panelled display, so each test starts from a shown 1100
// x 700 window centred at (410, 206).
class ShownWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui_test::clearPreferences();
        control = std::make_unique<desktop::WindowControl>(window, panelledDisplay);
        startup = std::make_unique<Startup>(container, window, *control);
        QCoro::waitFor(startup->run());
        ui_test::settle();
    }

    AppHeader* header() const { return startup->app()->header(); }

    // Members are destroyed in reverse order. Startup therefore goes before the control, the
    // control before the window, and the window before the container, so nothing outlives the
    // objects it refers to.
    provider::ProviderContainer container;
    desktop::FramelessWindow window;
    std::unique_ptr<desktop::WindowControl> control;
    std::unique_ptr<Startup> startup;
};

TEST_F(ShownWindowTest, WindowButtonsSitAtTheRightEndOfTheStrip) {
    desktop::WindowButtons* buttons = header()->windowButtons();
    ASSERT_TRUE(buttons->isVisible());
    // The buttons' rectangle is mapped into window coordinates. Their right edge must be the
    // window's last column, and they must fit within the header strip's height.
    const QRect inWindow(buttons->mapTo(&window, QPoint(0, 0)), buttons->size());
    EXPECT_EQ(inWindow.right(), window.width() - 1);
    EXPECT_EQ(inWindow.top(), 0);
    EXPECT_LE(inWindow.bottom(), AppHeader::stripHeight - 1);
    saveScreenshot(window, QStringLiteral("window_startup"));
}

TEST_F(ShownWindowTest, WindowHasNoMinimumOrMaximumSize) {
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window.resize(150, 100);
    ui_test::settle();
    EXPECT_EQ(window.size(), QSize(150, 100));
}

TEST_F(ShownWindowTest, MaximiseButtonTogglesAndShowsRestoreWhileMaximised) {
    desktop::WindowButtons* buttons = header()->windowButtons();
    buttons->maximizeButton()->click();
    ui_test::settle();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(buttons->maximizeButton()->kind(), desktop::WindowButton::Kind::restore);

    buttons->maximizeButton()->click();
    ui_test::settle();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(buttons->maximizeButton()->kind(), desktop::WindowButton::Kind::maximize);
}

TEST_F(ShownWindowTest, MinimiseAndCloseButtonsActOnTheWindow) {
    desktop::WindowButtons* buttons = header()->windowButtons();
    buttons->minimizeButton()->click();
    ui_test::settle();
    EXPECT_TRUE(window.isMinimized());

    window.showNormal();
    ui_test::settle();
    buttons->closeButton()->click();
    ui_test::settle();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ShownWindowTest, DraggingTheStripMovesTheWindow) {
    const QPoint start = window.pos();
    QWidget* strip = header()->strip();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseMove(strip, QPoint(350, 30));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(350, 30));
    ui_test::settle();
    // The press-to-move offset is (50, 20), so the window moves by exactly that amount.
    EXPECT_EQ(window.pos(), start + QPoint(50, 20));
}

TEST_F(ShownWindowTest, DoubleClickOnTheStripMaximisesAndRestores) {
    QWidget* strip = header()->strip();
    QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(300, 10));
    ui_test::settle();
    EXPECT_TRUE(window.isMaximized());
    QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(300, 10));
    ui_test::settle();
    EXPECT_FALSE(window.isMaximized());
    // Restoring after the double-click must return the startup size, not just leave the maximised
    // state.
    EXPECT_EQ(window.size(), QSize(1100, 700));
}

// The press points sit one or two pixels inside an edge of the 1100 x 700 window. The delta's four
// coordinates are the change of each window edge, so a Left drag of -25 moves only the left edge.
struct EdgeCase {
    const char* name;
    QPoint press;  // in window coordinates, for a 1100 x 700 window
    QPoint drag;
    QRect expectedDelta;  // change of left, top, right, bottom
};

class EdgeResizeTest : public ShownWindowTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeResizeTest, EdgesResizeTheWindow) {
    const EdgeCase& c = GetParam();
    QWindow* native = window.windowHandle();
    ASSERT_NE(native, nullptr);
    const QRect before = window.geometry();
    // The release target is fixed in screen coordinates before the press. A left or top resize
    // moves the window's origin, so the same screen point maps to different window coordinates
    // after the drag.
    const QPoint target = native->mapToGlobal(c.press + c.drag);
    QTest::mousePress(native, Qt::LeftButton, {}, c.press);
    QTest::mouseMove(native, c.press + c.drag);
    // Released where the pointer is, in the coordinates of the moved window.
    QTest::mouseRelease(native, Qt::LeftButton, {}, native->mapFromGlobal(target));
    ui_test::settle();
    const QRect after = window.geometry();
    EXPECT_EQ(after.left() - before.left(), c.expectedDelta.left());
    EXPECT_EQ(after.top() - before.top(), c.expectedDelta.top());
    EXPECT_EQ(after.right() - before.right(), c.expectedDelta.right());
    EXPECT_EQ(after.bottom() - before.bottom(), c.expectedDelta.bottom());
}

// In each case only the dragged edges move by the drag amount, and the opposite edges stay put. A
// press at (500, 350) is not near any edge, so all four deltas stay zero.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeResizeTest,
    ::testing::Values(
        EdgeCase{"Right", QPoint(1098, 350), QPoint(40, 0), QRect(QPoint(0, 0), QPoint(40, 0))},
        EdgeCase{"Bottom", QPoint(500, 698), QPoint(0, 30), QRect(QPoint(0, 0), QPoint(0, 30))},
        EdgeCase{"Left", QPoint(1, 350), QPoint(-25, 0), QRect(QPoint(-25, 0), QPoint(0, 0))},
        EdgeCase{"TopLeftCorner", QPoint(1, 1), QPoint(-10, -20),
                 QRect(QPoint(-10, -20), QPoint(0, 0))},
        // A press away from the edges resizes nothing.
        EdgeCase{"Inside", QPoint(500, 350), QPoint(40, 40), QRect(QPoint(0, 0), QPoint(0, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownWindowTest, MaximisedWindowHasNoResizeEdges) {
    window.showMaximized();
    ui_test::settle();
    // Both the top-left corner and a point on the right edge report no edges while the window is
    // maximised, so no resize can start there.
    EXPECT_FALSE(window.edgesAt(QPoint(0, 0)));
    EXPECT_FALSE(window.edgesAt(QPoint(window.width() - 1, 100)));
}

}  // namespace
