/*
 * Drives the container studio with real mouse, key and wheel events. Each input is checked to land
 * in the shared container state, and the sliders, the preview box and the generated snippet are
 * checked to follow it. The first fixture builds a ContainerBuilder on its own ProviderContainer,
 * so box() reads back exactly what the screen wrote. The in-app fixture reaches the studio through
 * the rail, to check that values survive the view being torn down and made again. The screenshot
 * suite renders the whole window in both modes.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "codeview/code_view.h"
#include "screenshot.h"
#include "shell/app.h"
#include "shell/navigator_option.h"
#include "shell/tool_navigator.h"
#include "shell/tool_view.h"
#include "theme/app_colors.h"
#include "theme/theme_providers.h"
#include "tools/container_studio/container_builder.h"
#include "tools/container_studio/container_code_field.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/contianer_visualiser.h"
#include "tools/container_studio/generata_code.h"
#include "tools/container_studio/slider_tile.h"
#include "tools/container_studio/value_input.h"
#include "ui_test_support.h"
#include "widgets/flat_button.h"
#include "widgets/material_slider.h"

namespace {

using State = ContainerStudioState;

// Indices into valueInput()->tiles(), in the order the first test asserts their labels; the range
// test also uses them to index its per-field arrays.
enum Tile { Height, Width, BorderRadius, Blur, Spread, OffsetX, OffsetY };

// The studio on its own, at the size of the tool area.
class ContainerStudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // The screen is given the same container the helpers read, which is what lets box() see
        // what a slider wrote.
        screen = std::make_unique<ContainerBuilder>(container);
        // The wheel test asserts that at this size the seven tiles do not fit and the values list
        // can scroll.
        screen->resize(880, 645);
        screen->show();
        ui_test::settle();
    }

    // Reads the state from the container rather than from a widget, so a check on it shows what
    // actually reached the state.
    const State& box() { return container.read(containerStateProvider); }
    SliderTile* tile(int i) const { return screen->valueInput()->tiles().at(i); }
    MaterialSlider* slider(int i) const { return tile(i)->slider(); }
    // The text of the read-only code editor; tests compare it with generataCode of a state or
    // search it for single fields.
    QString snippet() const { return screen->codeField()->codeView()->editor()->toPlainText(); }
    void setDark(bool dark) {
        // Writes the theme provider directly, without going through the settings screen.
        container.notifier(themeStateProvider).setState(dark);
        ui_test::settle();
    }
    // A drag with the real mouse along a slider's middle, from one x to another.
    void drag(MaterialSlider* s, int fromX, int toX) {
        // The pointer runs along the vertical middle so that every point is on the track.
        const int y = s->height() / 2;
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(fromX, y));
        // Moves in 7 px steps so the slider sees a stream of moves like a real drag. For example,
        // from 100 to -40 it moves at 100, 93, … -33, and the loop ends when x reaches -40.
        for (int x = fromX; x != toX; x += toX > fromX ? 7 : -7) {
            // When the distance is not a multiple of 7, x would step past toX and never equal it.
            // The loop stops once less than one step is left. From 100 to -41 it stops at -40.
            if (std::abs(toX - x) < 7) {
                break;
            }
            QTest::mouseMove(s, QPoint(x, y));
        }
        // The last move lands exactly on toX, which may lie outside the widget (negative or past
        // its width) to push the value beyond an end of its range.
        QTest::mouseMove(s, QPoint(toX, y));
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(toX, y));
        ui_test::settle();
    }
    // A pixel of a view as painted, on a transparent image (panels included).
    static QRgb pixelOf(QWidget* view, QPoint at) {
        // An off-screen render, not a screen grab, so the result does not depend on the window's
        // place or what covers it.
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        // Starting transparent makes a pixel's alpha exactly what the view and its panels painted;
        // the tests read the panel as 100 in dark mode and 5 in light.
        image.fill(Qt::transparent);
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.pixel(at);
    }
    enum class WheelTaken { BySlider, ByList, ByNoOne };
    // A wheel turn as the window system delivers it: to the widget under the
    // pointer first, then on to each parent while none accepts it. Says who
    // took it, from whether a value or the list's position moved.
    WheelTaken turnWheel(MaterialSlider* over, int delta) {
        const int listBefore = screen->valueInput()->scrollArea()->verticalScrollBar()->value();
        const double valueBefore = over->value();
        const QPointF at = QRectF(over->rect()).center();
        // The delta is the vertical angle delta: 120 is one notch of a usual wheel, upward, and
        // -120 one notch downward. No pixel delta is given.
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Marked as coming from the window system; QApplication::notify then passes an ignored
        // wheel event on to each parent in turn, up to the scroll area.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(over, &event);
        ui_test::settle();
        // The slider is checked first, so a turn that moved both the value and the list counts as
        // the slider's.
        if (over->value() != valueBefore) {
            return WheelTaken::BySlider;
        }
        const int listAfter = screen->valueInput()->scrollArea()->verticalScrollBar()->value();
        return listAfter != listBefore ? WheelTaken::ByList : WheelTaken::ByNoOne;
    }
    void finishAnimation() {
        // Jumps the preview's animation to its end, so shownBox() gives the final box without
        // waiting animationMs.
        screen->visualiser()->animation().setCurrentTime(ContainerVisualiser::animationMs);
    }

    // Declared before screen, so the screen is destroyed first and never outlives the container it
    // reads and writes.
    provider::ProviderContainer container;
    std::unique_ptr<ContainerBuilder> screen;
};

TEST_F(ContainerStudioTest, FirstDisplayShowsHeadingsSlidersBoxAndSnippet) {
    EXPECT_EQ(screen->heading()->text(), "Container Studio");
    QStringList headings;
    for (QLabel* label : screen->subHeadings()) {
        headings << label->text();
    }
    EXPECT_EQ(headings, (QStringList{"Preview", "Values", "Code"}));

    struct Expected {
        const char* label;
        double min, max, value;
    };
    // Label, range and starting value of each tile, in Tile order; the starting values are those
    // of a default-constructed State.
    const Expected expected[] = {
        {"Height", 20, 200, 100},           {"Width", 20, 200, 200},
        {"Border Radius", 0, 100, 20},      {"Shadow Blur Radius", 0, 50, 0},
        {"Shadow Spread Radius", 0, 50, 0}, {"Shadow X Offset", -50, 50, 0},
        {"Shadow Y Offset", -50, 50, 0}};
    ASSERT_EQ(screen->valueInput()->tiles().size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tile(i)->label(), expected[i].label);
        EXPECT_EQ(tile(i)->labelView()->text(), expected[i].label);
        EXPECT_EQ(tile(i)->min(), expected[i].min) << i;
        EXPECT_EQ(tile(i)->max(), expected[i].max) << i;
        EXPECT_EQ(tile(i)->value(), expected[i].value) << i;
    }

    // The snippet equals the generator's output for the default state. The next check pins its
    // indentation and the "100.0" number format independently of generataCode.
    EXPECT_EQ(snippet(), generataCode(State()));
    EXPECT_TRUE(
        snippet().startsWith(QStringLiteral("        Container(\n          height: 100.0,")));
    EXPECT_TRUE(screen->codeField()->codeView()->editor()->isReadOnly());
    EXPECT_EQ(screen->codeField()->codeView()->editor()->font().pixelSize(), 12);

    // The blue box, 200 x 100, in the middle of the preview.
    ContainerVisualiser* preview = screen->visualiser();
    // The box is 200 wide, so from the centre its right edge is 100 px away. +98 is still on the
    // box and +103 is on the panel behind it, whose alpha is 100 in the dark mode this fixture
    // starts in.
    const QPoint centre = preview->rect().center();
    // Setting all alpha bits compares only the colour, whatever alpha the centre pixel has.
    EXPECT_EQ(pixelOf(preview, centre) | 0xFF000000, AppColors::blue);
    EXPECT_EQ(qBlue(pixelOf(preview, centre + QPoint(98, 0))), qBlue(AppColors::blue));
    EXPECT_EQ(qAlpha(pixelOf(preview, centre + QPoint(103, 0))), 100);  // the dark panel
}

TEST_F(ContainerStudioTest, HalvesShareTheWidthPreviewAndSlidersShareTheHeight) {
    const QWidget* left = screen->visualiser()->parentWidget();
    const QWidget* right = screen->codeField()->parentWidget();
    // The halves may differ by one pixel when the width to share is odd.
    EXPECT_LE(std::abs(left->width() - right->width()), 1);
    EXPECT_EQ(left->geometry().top(), right->geometry().top());
    EXPECT_LE(std::abs(screen->visualiser()->height() - screen->valueInput()->height()), 1);
    EXPECT_EQ(screen->heading()->geometry().topLeft(), QPoint(20, 20));
    for (QLabel* label : screen->subHeadings()) {
        EXPECT_EQ(label->geometry().left(), 0) << label->text().toStdString();
    }
    // The code view fills the rest of its half.
    EXPECT_EQ(screen->codeField()->geometry().bottom(), right->height() - 1);
}

TEST_F(ContainerStudioTest, DraggingHeightToItsLeftEndGivesABoxTwentyHigh) {
    // Counts whole builds of the screen, to show that a value change updates the parts in place.
    const int buildsBefore = screen->buildCount();
    // From the middle to 40 px left of the widget, past the track's start, so the value must stop
    // at the minimum of 20.
    drag(slider(Height), slider(Height)->width() / 2, -40);
    EXPECT_EQ(box().height(), 20);
    EXPECT_EQ(tile(Height)->value(), 20);
    EXPECT_TRUE(snippet().contains(QStringLiteral("\n          height: 20.0,\n")));
    // The preview animates toward the new box; finishing the animation makes shownBox() the box it
    // settles on.
    finishAnimation();
    EXPECT_EQ(screen->visualiser()->shownBox().height(), 20);
    // The sliders, the preview and the snippet follow; the screen itself is
    // not rebuilt.
    EXPECT_EQ(screen->buildCount(), buildsBefore);

    // Past the other end: the field stops at the range's maximum.
    drag(slider(Height), 30, slider(Height)->width() + 60);
    EXPECT_EQ(box().height(), 200);
}

TEST_F(ContainerStudioTest, EverySliderKeepsItsFieldInsideItsRange) {
    // Same order as Tile and as the expected table of the first test.
    const double mins[] = {20, 20, 0, 0, 0, -50, -50};
    const double maxs[] = {200, 200, 100, 50, 50, 50, 50};
    const auto fields = [this] {
        const State& s = box();
        return std::array<double, 7>{s.height(),     s.width(),        s.borderRadius(),
                                     s.blurRadius(), s.spreadRadius(), s.offsetX(),
                                     s.offsetY()};
    };
    for (int i = 0; i < 7; ++i) {
        // A drag far past the left end must stop at the field's minimum, including for the
        // offsets, whose minimum is -50.
        drag(slider(i), slider(i)->width() / 2, -500);
        EXPECT_EQ(fields()[i], mins[i]) << i;
        // With the value at its minimum, Left and PageDown from the focused slider must not push
        // it lower.
        slider(i)->setFocus();
        QTest::keyClick(slider(i), Qt::Key_Left);
        QTest::keyClick(slider(i), Qt::Key_PageDown);
        ui_test::settle();
        EXPECT_EQ(fields()[i], mins[i]) << i;
        drag(slider(i), 10, slider(i)->width() + 500);
        EXPECT_EQ(fields()[i], maxs[i]) << i;
        // End and Right at the maximum must not push it higher.
        QTest::keyClick(slider(i), Qt::Key_End);
        QTest::keyClick(slider(i), Qt::Key_Right);
        ui_test::settle();
        EXPECT_EQ(fields()[i], maxs[i]) << i;
    }
}

TEST_F(ContainerStudioTest, SliderValueReachesTheStateUnrounded) {
    MaterialSlider* blur = slider(Blur);
    // 30 % along the track plus 0.37 px, a point meant to fall between whole values, so a rounding
    // step on the way to the state would show.
    const QPointF at(blur->trackRect().left() + 0.3 * blur->trackRect().width() + 0.37,
                     blur->height() / 2.0);
    // Press and release at the same point with no move between, sent straight to the slider, so
    // the value comes from the click position alone.
    QMouseEvent press(QEvent::MouseButtonPress, at, blur->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(blur, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, blur->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(blur, &release);
    ui_test::settle();
    // valueAt gives the slider's value for that x. The test requires it to have a fraction and the
    // state to hold the same number.
    const double reported = blur->valueAt(at.x());
    EXPECT_NE(reported, std::round(reported));
    EXPECT_EQ(box().blurRadius(), reported);
    // Only that field changed.
    EXPECT_EQ(box().height(), 100);
    EXPECT_EQ(box().spreadRadius(), 0);
    EXPECT_TRUE(snippet().contains(
        QStringLiteral("blurRadius: %1.0,").arg(static_cast<int>(std::ceil(reported)))));
}

TEST_F(ContainerStudioTest, WheelScrollsTheValuesListAndMovesOnlyTheFocusedSlider) {
    QScrollBar* list = screen->valueInput()->scrollArea()->verticalScrollBar();
    ASSERT_GT(list->maximum(), 0) << "the seven tiles must not fit, or nothing can scroll";
    // The window is made active and the screen itself takes the focus, so that no slider starts
    // focused.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->setFocus();
    ASSERT_EQ(list->value(), 0);

    // Turned down over an unfocused slider in the middle of its range, which
    // would move it: the list scrolls instead, and no value changes.
    ASSERT_FALSE(slider(BorderRadius)->hasFocus());
    // Border Radius starts at 20, inside its 0–100 range, so the slider could move either way; the
    // list scrolling instead shows the unfocused slider passed the turn on.
    EXPECT_EQ(turnWheel(slider(BorderRadius), -120), WheelTaken::ByList);
    EXPECT_GT(list->value(), 0);
    EXPECT_EQ(box().borderRadius(), 20);
    EXPECT_EQ(tile(BorderRadius)->value(), 20);
    EXPECT_EQ(snippet(), generataCode(State()));

    // Once the slider has the keyboard focus, the wheel is its own.
    slider(Height)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(slider(Height)->hasFocus());
    const int scrolled = list->value();
    EXPECT_EQ(turnWheel(slider(Height), 120), WheelTaken::BySlider);
    // One notch up adds 1: 100 becomes 101, and the list keeps its position.
    EXPECT_EQ(box().height(), 101);
    EXPECT_EQ(tile(Height)->value(), 101);
    EXPECT_EQ(list->value(), scrolled);
    // The focus moves on: the slider it left lets the wheel through again.
    slider(Width)->setFocus(Qt::TabFocusReason);
    // The list is already scrolled down, so a turn up can move it back, which shows the event
    // reached it.
    EXPECT_EQ(turnWheel(slider(Height), 120), WheelTaken::ByList);
    EXPECT_EQ(box().height(), 101);
}

TEST_F(ContainerStudioTest, ModeSwitchRecoloursAtOnceAndKeepsTheValues) {
    // Moves Width and Shadow Y Offset off their defaults, so keeping the values is checked on
    // changed fields.
    drag(slider(Width), 20, 140);
    drag(slider(OffsetY), 20, 300);
    const State before = box();
    const QString snippetBefore = snippet();

    // The fixture starts dark, so light comes first and each pass is a real switch.
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QRgb text = dark ? AppColors::grey300 : AppColors::grey900;
        EXPECT_EQ(screen->heading()->palette().color(QPalette::WindowText).rgba(), text);
        EXPECT_EQ(screen->heading()->font().pixelSize(), 20);
        for (QLabel* label : screen->subHeadings()) {
            EXPECT_EQ(label->palette().color(QPalette::WindowText).rgba(), text);
            EXPECT_EQ(label->font().pixelSize(), 16);
        }
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(tile(i)->labelView()->palette().color(QPalette::WindowText).rgba(), text);
        }
        const int panelAlpha = dark ? 100 : 5;
        EXPECT_EQ(qAlpha(pixelOf(screen->visualiser(), {2, 2})), panelAlpha);
        EXPECT_EQ(qAlpha(pixelOf(screen->valueInput(), {2, 2})), panelAlpha);
        EXPECT_EQ(screen->codeField()->panelColor().alpha(), panelAlpha);
        // A point near the bottom-right corner inside the code field, where the editor's own
        // background shows.
        EXPECT_EQ(pixelOf(screen->codeField(),
                          {screen->codeField()->width() - 12, screen->codeField()->height() - 12}),
                  dark ? 0xFF1E1E1Eu : 0xFFFEFEFEu);

        EXPECT_EQ(box().width(), before.width());
        EXPECT_EQ(box().offsetY(), before.offsetY());
        EXPECT_EQ(tile(Width)->value(), before.width());
        EXPECT_EQ(snippet(), snippetBefore);
        // targetBox is where the preview animates to; it must stay on the state's width after the
        // rebuild.
        EXPECT_EQ(screen->visualiser()->targetBox().width(), before.width());
    }
}

TEST_F(ContainerStudioTest, SnippetSelectionIsDroppedOnANewBuild) {
    QPlainTextEdit* editor = screen->codeField()->codeView()->editor();
    // Selects the whole snippet, so a rebuild that keeps the editor's cursor would leave a
    // selection behind.
    editor->selectAll();
    ASSERT_TRUE(editor->textCursor().hasSelection());
    // A mode switch rebuilds the code field; the text stays the same but the selection is gone.
    setDark(false);
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(snippet(), generataCode(State()));
}

// The studio in the whole window, reached through the rail.
class ContainerStudioInAppTest : public testing::Test {
  protected:
    // Preferences are cleared so that each app starts from the default tool and mode, not from a
    // choice saved by an earlier test.
    void SetUp() override { ui_test::clearPreferences(); }

    void open(int tool) {
        // Clicks the rail entry of the option at that index, as a user would.
        app->navigator()->options().at(tool)->entryButton()->click();
        ui_test::settle();
    }
    ContainerBuilder* studio() const {
        // Null whenever the current tool view is not a ContainerBuilder.
        return qobject_cast<ContainerBuilder*>(app->toolView()->currentView());
    }

    provider::ProviderContainer container;
    // Built after container is declared, so the app is made on it and destroyed before it.
    std::unique_ptr<App> app = std::make_unique<App>(container);
};

TEST_F(ContainerStudioInAppTest, ValuesSurviveSwitchingToolsAndBack) {
    testing::internal::CaptureStdout();  // the class generator prints its result
    // Shows the app in dark mode on option 2, which the next line checks is the studio.
    ui_test::showApp(*app, container, true, 2);
    ASSERT_NE(studio(), nullptr);
    // A QPointer turns null when its widget is deleted, which is how the loop sees that the studio
    // was torn down.
    QPointer<ContainerBuilder> first = studio();
    MaterialSlider* height = first->valueInput()->tiles().at(Height)->slider();
    const int y = height->height() / 2;
    // A short drag from the middle to a quarter of the slider's width; the assertion below
    // requires that this lowers the height below its default of 100.
    QTest::mousePress(height, Qt::LeftButton, Qt::NoModifier, QPoint(height->width() / 2, y));
    QTest::mouseMove(height, QPoint(height->width() / 4, y));
    QTest::mouseRelease(height, Qt::LeftButton, Qt::NoModifier, QPoint(height->width() / 4, y));
    ui_test::settle();
    const State moved = container.read(containerStateProvider);
    ASSERT_LT(moved.height(), 100);

    // Leaves for three other tools in turn and comes back to the studio each time.
    for (const int other : {3, 1, 4}) {
        open(other);
        EXPECT_TRUE(first.isNull()) << "the studio is torn down when another tool shows";
        open(2);
        ContainerBuilder* again = studio();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->valueInput()->tiles().at(Height)->value(), moved.height());
        EXPECT_EQ(again->visualiser()->shownBox().height(), moved.height());
        // A studio made again shows the stored box at once, with no animation from the default
        // box.
        EXPECT_NE(again->visualiser()->animation().state(), QAbstractAnimation::Running);
        EXPECT_EQ(again->codeField()->codeView()->editor()->toPlainText(), generataCode(moved));
        first = again;
    }
    EXPECT_EQ(container.read(containerStateProvider).height(), moved.height());
    testing::internal::GetCapturedStdout();
}

TEST_F(ContainerStudioInAppTest, ModeSwitchFromSettingsKeepsTheStudioValues) {
    // The state is set before the app exists. The studio built later must read 57.23, and the
    // snippet shows the height rounded up to 58.0.
    container.notifier(containerStateProvider).setState(State(57.23, 180, 30, 12, 4, -8, 9));
    ui_test::showApp(*app, container, true, 2);
    open(3);
    // Toggling through the theme controller from the settings tool changes the dark mode the app
    // was shown in to light, hence the grey900 heading expected below.
    container.read(themeControllerProvider).toggleDarkMode();
    ui_test::settle();
    open(2);
    ASSERT_NE(studio(), nullptr);
    EXPECT_EQ(studio()->heading()->palette().color(QPalette::WindowText).rgba(),
              AppColors::grey900);
    EXPECT_EQ(studio()->valueInput()->tiles().at(Height)->value(), 57.23);
    EXPECT_TRUE(studio()->codeField()->codeView()->editor()->toPlainText().contains(
        QStringLiteral("height: 58.0,")));
}

// The whole window on the studio, in both modes: as it starts, and with a
// blurred shadow that shows below and right of the box.
class ContainerStudioScreenshotTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_P(ContainerStudioScreenshotTest, InitialAndWithABlurredShadow) {
    const bool dark = GetParam();
    const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
    {
        provider::ProviderContainer container;
        App app(container);
        ui_test::showApp(app, container, dark, 2);
        auto* studio = qobject_cast<ContainerBuilder*>(app.toolView()->currentView());
        ASSERT_NE(studio, nullptr);
        EXPECT_EQ(studio->codeField()->codeView()->editor()->toPlainText(), generataCode(State()));
        saveScreenshot(app, QStringLiteral("container_studio_") + mode);
    }
    provider::ProviderContainer container;
    // A box 110 high with a blur of 24, a spread of 6 and the shadow offset by 14 right and 18
    // down.
    container.notifier(containerStateProvider).setState(State(110, 170, 28, 24, 6, 14, 18));
    App app(container);
    ui_test::showApp(app, container, dark, 2);
    auto* studio = qobject_cast<ContainerBuilder*>(app.toolView()->currentView());
    ASSERT_NE(studio, nullptr);
    // Below the box's bottom edge, the shadow shows over the panel.
    ContainerVisualiser* preview = studio->visualiser();
    QImage image(preview->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    preview->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Half the box's height of 110 is 55, so this point is 10 px below the box's bottom edge. It
    // is shifted right by the shadow's X offset of 14.
    const QPoint below = preview->rect().center() + QPoint(14, 55 + 10);
    // An alpha above the panel's own (100 dark, 5 light) means something was painted over the
    // panel there.
    EXPECT_GT(qAlpha(image.pixel(below)), dark ? 100 : 5);
    EXPECT_EQ(qRed(image.pixel(below)), qGreen(image.pixel(below)));  // grey over black
    saveScreenshot(app, QStringLiteral("container_studio_shadow_") + mode);
}

// Each mode's tests get a readable Dark or Light suffix instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, ContainerStudioScreenshotTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
