/*
 * Checks keyboard and assistive-technology access across the app. Tab and Shift+Tab tour each
 * screen, and every stop must have an accessible name and a real role. Enter, Return and Space
 * must activate rail entries, tab headers, close marks, switches, options and the response
 * heading. The focus ring must show only after the keyboard moved the focus. KeyboardAccessTest
 * adds, on top of the playground fixture, accessibility switched on per test, a key helper aimed
 * at the focused widget, and a Tab walk. ScreenCase and RingCase run the same checks over screens
 * and controls.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include <functional>

#include "codeview/code_view.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/app_header.h"
#include "test_http_server.h"
#include "theme/app_colors.h"
#include "tools/api_playground/editor/request_auth_panel.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/generator_options_panel.h"
#include "tools/container_studio/container_builder.h"
#include "tools/container_studio/slider_tile.h"
#include "tools/container_studio/value_input.h"
#include "tools/settings/settings_view.h"
#include "widgets/focus_ring.h"
#include "widgets/keyboard_access.h"
#include "widgets/material_slider.h"
#include "widgets/material_switch.h"
#include "window/frameless_window.h"
#include "window/window_button.h"
#include "window/window_buttons.h"

namespace {

QAccessibleInterface* accessibleOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* iface = accessibleOf(widget);
    // Empty when the widget has no accessible interface.
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// Text that assistive technology reads from a widget: its text interface
// when it has one, else its name and value.
QString accessibleText(QWidget* widget) {
    QAccessibleInterface* iface = accessibleOf(widget);
    if (iface == nullptr) {
        return {};
    }
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        // The whole text, from character 0 to the interface's character count.
        return text->text(0, text->characterCount());
    }
    // Without a text interface, name and value are joined by a newline, so a caller's contains()
    // finds a match in either.
    return iface->text(QAccessible::Name) + u'\n' + iface->text(QAccessible::Value);
}

// Whether a label names `widget` (its buddy).
bool hasLabel(QWidget* widget) {
    // Searches every label in the widget's window; a label with empty text does not count as
    // naming it.
    for (QLabel* label : widget->window()->findChildren<QLabel*>()) {
        if (label->buddy() == widget && !label->text().isEmpty()) {
            return true;
        }
    }
    return false;
}

QString describe(QWidget* widget) {
    return QStringLiteral("%1 \"%2\"")
        .arg(widget->metaObject()->className(), accessibleName(widget));
}

class KeyboardAccessTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  public:
    // Accessibility is switched on for each test so interfaces are built, and switched off
    // afterwards.
    void SetUp() override { QAccessible::setActive(true); }
    void TearDown() override { QAccessible::setActive(false); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to whatever has the focus now, so a walk follows the app's own focus moves.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        ui_test::settle();
    }

    // Every widget of the window that a Tab can stop at, found without the
    // app's own focus order: shown, enabled, taking the focus by Tab.
    QSet<QWidget*> focusableWidgets() const {
        QSet<QWidget*> all;
        for (QWidget* w : app->findChildren<QWidget*>()) {
            // Widgets that hand their focus to a proxy are left out, since Tab stops at the proxy
            // instead.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                w->focusProxy() == nullptr) {
                all.insert(w);
            }
        }
        return all;
    }

    // Tabs from the first rail entry until the focus is back there; the
    // widgets it stopped at, in order. Empty when Tab got stuck.
    QList<QWidget*> walk(int key) {
        QWidget* start = entry(0)->entryButton();
        // A keyboard focus reason, so the walk starts as if Tab had brought the focus there.
        start->setFocus(Qt::TabFocusReason);
        ui_test::settle();
        QList<QWidget*> stops{start};
        // At most 200 presses. Returns the stops when the focus comes back to the start: for stops
        // A, B, C and then A again, it returns [A, B, C].
        for (int i = 0; i < 200; ++i) {
            press(key);
            QWidget* focus = QApplication::focusWidget();
            if (focus == start) {
                return stops;
            }
            // A lost focus or a stop seen before means Tab is cycling without passing the start,
            // so the walk reports a failure and returns an empty list.
            if (focus == nullptr || stops.contains(focus)) {
                ADD_FAILURE() << "Tab went round without the first entry, at "
                              << (focus ? describe(focus).toStdString() : "no focus");
                return {};
            }
            stops.append(focus);
        }
        ADD_FAILURE() << "Tab never came back to the first entry";
        return {};
    }

    // Serves the requests of the PlaygroundAnswered case and of the response text test.
    TestHttpServer server;
};

// One screen as the keyboard finds it: the tool, what puts the screen in
// the state to check, and the names of controls Tab must reach there.
struct ScreenCase {
    const char* name;
    int tool;
    std::function<void(KeyboardAccessTest&)> prepare;
    QStringList names;
};

// Names reached on every screen: the rail entries, the rail's plus button and the three window
// buttons.
const QStringList kAlways{"API Playground",   "New request tab", "Data Class Generator",
                          "Container Studio", "Settings",        "About",
                          "Minimize",         "Maximize",        "Close"};

void enterPlayground(KeyboardAccessTest& t) {
    // Opens option 0 and waits for its first tab header, since the playground shows its tabs only
    // once they are loaded.
    t.open(0);
    ASSERT_TRUE(t.waitForHeaders(1));
}

std::vector<ScreenCase> screenCases() {
    // The tool number is the one the app is shown on. Playground cases start on tool 4 and enter
    // the playground in prepare.
    return {
        {"About", 4, nullptr, {}},
        {"Settings", 3, nullptr, {"Dark Mode"}},
        {"ContainerStudio",
         2,
         nullptr,
         {"Height", "Width", "Border Radius", "Shadow Blur Radius", "Shadow Spread Radius",
          "Shadow X Offset", "Shadow Y Offset", "Container code"}},
        {"ClassGenerator",
         1,
         nullptr,
         {"Class name", "Generator options", "JSON input", "Dart classes"}},
        {"ClassGeneratorOptions",
         1,
         [](KeyboardAccessTest& t) {
             auto* tool = qobject_cast<DataClassGeneratorTool*>(t.app->toolView()->currentView());
             ASSERT_NE(tool, nullptr);
             tool->optionsButton()->click();
             ui_test::settle();
         },
         {"Final fields", "copyWith", "==, hashCode and toString", "Generator options"}},
        {"Playground",
         4,
         enterPlayground,
         {"GET New", "Close tab GET New", "URL", "Send", "Edit environments and variables",
          "Params", "Headers", "Auth", "Copy as Dart", "Response"}},
        {"PlaygroundTwoTabsHeadersOpen",
         4,
         [](KeyboardAccessTest& t) {
             enterPlayground(t);
             // A second tab, and the headers section unfolded, so the header fields join the Tab
             // order.
             t.pressAdd();
             ASSERT_TRUE(t.waitForHeaders(2));
             QTest::mouseClick(t.editor()->sections()->foldButton(RequestSection::headers),
                               Qt::LeftButton);
             ui_test::settle();
         },
         {"GET New", "Close tab GET New", "Send this header", "Name", "Value", "Response"}},
        {"PlaygroundBearerAuth",
         4,
         [](KeyboardAccessTest& t) {
             enterPlayground(t);
             QTest::mouseClick(t.editor()->sections()->foldButton(RequestSection::auth),
                               Qt::LeftButton);
             ui_test::settle();
             auto* kind = t.editor()->authPanel()->findChild<QComboBox*>("AuthKind");
             ASSERT_NE(kind, nullptr);
             // The second kind in the combo, the one whose panel this case expects to have a token
             // field and a show-secret button.
             kind->setCurrentIndex(1);
             ui_test::settle();
         },
         {"Auth (Bearer)", "Token", "Show the secret"}},
        {"PlaygroundAnswered",
         4,
         [](KeyboardAccessTest& t) {
             ASSERT_TRUE(t.server.start());
             // An echo route, so the send gets an answer and the response panel has content.
             t.server.route("/echo", {.echo = true});
             enterPlayground(t);
             t.editor()->urlInput()->setText(t.server.url("/echo"));
             testing::internal::CaptureStdout();
             t.editor()->sendButton()->click();
             // Waits until the request is no longer in progress.
             test_support::waitUntil(
                 [&] { return !t.editor()->controller().state().requestState(); });
             ui_test::settle();
             testing::internal::GetCapturedStdout();
             // The panel may be folded or have no height yet; a click on its heading opens it, and
             // the wait lets its animation finish.
             if (!t.editor()->responseWidget()->isVisible() ||
                 t.editor()->responseWidget()->height() == 0) {
                 QTest::mouseClick(t.editor()->responseHeading(), Qt::LeftButton);
             }
             ui_test::runFor(ApiPlaygroundTool::panelAnimationMs + 50);
         },
         {"Response", "Headers", "Dart classes"}},
    };
}

class ScreenKeyboardTest : public KeyboardAccessTest,
                           public ::testing::WithParamInterface<ScreenCase> {};

// Tab from the rail round the whole window: every control that takes the
// focus is reached once, each says what it is, the named controls of the
// screen are among them, and Shift+Tab goes the same way back.
TEST_P(ScreenKeyboardTest, TabReachesEveryNamedControlAndShiftTabWalksBack) {
    const ScreenCase& c = GetParam();
    show(true, c.tool);
    if (c.prepare) {
        c.prepare(*this);
    }
    // A fatal assertion inside prepare only returns from prepare, so the test stops here instead
    // of walking a screen that was not set up.
    if (HasFatalFailure()) {
        return;
    }
    ui_test::settle();

    const QList<QWidget*> forward = walk(Qt::Key_Tab);
    ASSERT_FALSE(forward.isEmpty());
    QStringList names;
    for (QWidget* stop : forward) {
        QAccessibleInterface* iface = accessibleOf(stop);
        ASSERT_NE(iface, nullptr) << describe(stop).toStdString();
        const QString name = iface->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty())
            << stop->metaObject()->className() << " " << stop->objectName().toStdString();
        // Client and NoRole are roles that name no kind of control, so each stop must report a
        // real one.
        EXPECT_NE(iface->role(), QAccessible::Client) << describe(stop).toStdString();
        EXPECT_NE(iface->role(), QAccessible::NoRole) << describe(stop).toStdString();
        // On Linux a combo box's name is its choice; what it chooses is said
        // by its label or its own name, which other platforms read as the name.
        if (qobject_cast<QComboBox*>(stop) != nullptr) {
            EXPECT_TRUE(!stop->accessibleName().isEmpty() || hasLabel(stop))
                << describe(stop).toStdString();
        }
        names << name;
    }
    for (const QString& expected : kAlways + c.names) {
        EXPECT_TRUE(names.contains(expected))
            << expected.toStdString() << " not reached in " << names.join(" | ").toStdString();
    }
    // Every focusable widget found without the app's focus order must be among the stops, so none
    // can be skipped.
    const QSet<QWidget*> reached(forward.begin(), forward.end());
    for (QWidget* w : focusableWidgets()) {
        EXPECT_TRUE(reached.contains(w)) << describe(w).toStdString() << " never reached";
    }

    // The backward walk starts at the same entry. Reversing everything after the first stop turns
    // [A, C, B] back into [A, B, C], which must equal the forward walk.
    QList<QWidget*> backward = walk(Qt::Key_Backtab);
    ASSERT_EQ(backward.size(), forward.size());
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenKeyboardTest, ::testing::ValuesIn(screenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Activation -----------------------------------------------------------

const Qt::Key kActivationKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};

TEST_F(KeyboardAccessTest, EnterReturnAndSpaceOpenTheFocusedRailEntrysTool) {
    show(true, 4);
    for (const Qt::Key key : kActivationKeys) {
        SCOPED_TRACE(key);
        // Rail entries in a mixed order, so each press must change the selected option.
        for (const int tool : {3, 1, 2, 4}) {
            entry(tool)->entryButton()->setFocus(Qt::TabFocusReason);
            press(key);
            EXPECT_EQ(container.read(optionIndexProvider), tool);
        }
    }
}

// Start-up gives the focus to the window around the app, as the real app's
// window is: the first Tab goes to the rail's first entry, not to the window
// buttons that were made first, and Shift+Tab from there to the window
// buttons at the end.
TEST_F(KeyboardAccessTest, TabFromTheFocusedWindowStartsAtTheRail) {
    desktop::FramelessWindow window;
    // The app leaves the fixture's pointer before it becomes the window's content.
    App* content = app.release();
    window.setContent(content);
    window.resize(1100, 700);
    window.show();
    window.activateWindow();
    window.setFocus(Qt::ActiveWindowFocusReason);
    ui_test::settle();
    // The focus starts on the window itself, not on any control inside it.
    ASSERT_EQ(QApplication::focusWidget(), &window);
    QTest::keyClick(&window, Qt::Key_Tab);
    ui_test::settle();
    EXPECT_EQ(QApplication::focusWidget(), content->navigator()->options()[0]->entryButton());
    // The focus reached by Tab carries the ring.
    EXPECT_EQ(content->keyboardAccess()->ringedWidget(), QApplication::focusWidget());
    press(Qt::Key_Backtab);
    // Shift+Tab from the first rail entry wraps round to the close button.
    EXPECT_EQ(QApplication::focusWidget(), content->header()->windowButtons()->closeButton());
}

TEST_F(KeyboardAccessTest, EnterOnTheRailsPlusStoresANewTab) {
    show(true, 4);
    const qsizetype before = ui_test::storedTabs(container).size();
    entry(0)->addButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    // One press stores exactly one more tab.
    EXPECT_EQ(ui_test::storedTabs(container).size(), before + 1);
}

TEST_F(KeyboardAccessTest, KeysOnATabHeaderSelectItAndTheFocusStaysOnIt) {
    enter(true);
    for (int i = 0; i < 2; ++i) {
        pressAdd();
    }
    ASSERT_TRUE(waitForHeaders(3));
    for (const Qt::Key key : kActivationKeys) {
        SCOPED_TRACE(key);
        // Positions in a mixed order, so each press must move the selection.
        for (const int position : {2, 0, 1}) {
            const std::int64_t id = *headers()[position]->tool().id();
            headerOf(id)->setFocus(Qt::TabFocusReason);
            press(key);
            EXPECT_EQ(selectedId(), id);
            // The header is looked up again by id, because the strip makes its headers anew after
            // a selection.
            ApiToolHeader* now = headerOf(id);
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(now->isSelected());
            // The strip made its headers anew: the keyboard is still on this tab.
            EXPECT_EQ(QApplication::focusWidget(), now);
            EXPECT_EQ(app->keyboardAccess()->ringedWidget(), now);
        }
    }
}

TEST_F(KeyboardAccessTest, KeysOnACloseMarkCloseThatTab) {
    enter(true);
    for (int i = 0; i < 3; ++i) {
        pressAdd();
    }
    ASSERT_TRUE(waitForHeaders(4));
    // Four tabs. Each key closes the header at position 1, so the count goes 4, 3, 2, 1.
    int count = 4;
    for (const Qt::Key key : kActivationKeys) {
        SCOPED_TRACE(key);
        ApiToolHeader* header = headers()[1];
        const std::int64_t id = *header->tool().id();
        // The close mark is named after its tab's name, for example "Close tab GET New".
        EXPECT_EQ(accessibleName(header->closeMark()),
                  QStringLiteral("Close tab ") + accessibleName(header));
        header->closeMark()->setFocus(Qt::TabFocusReason);
        press(key);
        ASSERT_TRUE(waitForHeaders(--count));
        EXPECT_EQ(headerOf(id), nullptr);
        // The keyboard goes on from the tab that is selected now.
        EXPECT_EQ(QApplication::focusWidget(), headerOf(selectedId()));
    }
}

TEST_F(KeyboardAccessTest, ATabHeaderIsAPageTabNamedByMethodAndTitle) {
    enter(true);
    ApiToolHeader* header = headers().first();
    QAccessibleInterface* iface = accessibleOf(header);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::PageTab);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("GET New"));
    EXPECT_TRUE(iface->state().selected);
    // Assistive technology's press does what the keys do: it selects the tab.
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    const std::int64_t first = *headers().first()->tool().id();
    ASSERT_NE(selectedId(), first);
    QAccessibleActionInterface* actions = accessibleOf(headers().first())->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The accessible press action, as assistive technology would trigger it.
    actions->doAction(QAccessibleActionInterface::pressAction());
    ui_test::settle();
    EXPECT_EQ(selectedId(), first);
}

TEST_F(KeyboardAccessTest, EnterAndSpaceFlipTheSwitchAndTheOptionsAndFoldTheResponse) {
    show(true, 3);
    auto* settings = qobject_cast<SettingsView*>(app->toolView()->currentView());
    ASSERT_NE(settings, nullptr);
    MaterialSwitch* toggle = settings->darkModeSwitch();
    QAccessibleInterface* iface = accessibleOf(toggle);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    testing::internal::CaptureStdout();
    for (const Qt::Key key : kActivationKeys) {
        const bool before = container.read(themeStateProvider);
        EXPECT_EQ(accessibleOf(toggle)->state().checked, before);
        toggle->setFocus(Qt::TabFocusReason);
        press(key);
        // Waits 250 ms before the theme and the checked state are read.
        ui_test::runFor(250);
        EXPECT_EQ(container.read(themeStateProvider), !before) << key;
        EXPECT_EQ(accessibleOf(toggle)->state().checked, !before) << key;
    }

    open(1);
    auto* generator = qobject_cast<DataClassGeneratorTool*>(app->toolView()->currentView());
    ASSERT_NE(generator, nullptr);
    generator->optionsButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(generator->optionsPanel()->isVisible());
    // The first button inside the options panel; each key must flip its checked state.
    auto* box = generator->optionsPanel()->findChild<QAbstractButton*>();
    ASSERT_NE(box, nullptr);
    for (const Qt::Key key : kActivationKeys) {
        const bool before = box->isChecked();
        box->setFocus(Qt::TabFocusReason);
        press(key);
        EXPECT_EQ(box->isChecked(), !before) << key;
    }
    // Esc closes the card and gives the keyboard back to its button.
    press(Qt::Key_Escape);
    EXPECT_FALSE(generator->optionsPanel()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), generator->optionsButton());
    testing::internal::GetCapturedStdout();

    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    QLabel* heading = editor()->responseHeading();
    for (const Qt::Key key : kActivationKeys) {
        // The response panel's target changes with each key, whichever way it folds.
        const int before = editor()->responsePanelTarget();
        heading->setFocus(Qt::TabFocusReason);
        press(key);
        EXPECT_NE(editor()->responsePanelTarget(), before) << key;
    }
}

TEST_F(KeyboardAccessTest, EnterOnMinimizeMinimizesTheWindow) {
    show(true, 4);
    desktop::WindowButtons* buttons = app->header()->windowButtons();
    EXPECT_EQ(accessibleName(buttons->minimizeButton()), QStringLiteral("Minimize"));
    EXPECT_EQ(accessibleName(buttons->maximizeButton()), QStringLiteral("Maximize"));
    EXPECT_EQ(accessibleName(buttons->closeButton()), QStringLiteral("Close"));
    buttons->minimizeButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_TRUE(app->isMinimized());
}

TEST_F(KeyboardAccessTest, TheSliderReadsAsASliderWithItsValueAndTakesArrowKeys) {
    show(true, 2);
    auto* studio = qobject_cast<ContainerBuilder*>(app->toolView()->currentView());
    ASSERT_NE(studio, nullptr);
    MaterialSlider* slider = studio->valueInput()->tiles().first()->slider();
    QAccessibleInterface* iface = accessibleOf(slider);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Height"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    // The accessible range is the Height tile's range of 20 to 200.
    EXPECT_EQ(value->minimumValue().toDouble(), 20);
    EXPECT_EQ(value->maximumValue().toDouble(), 200);
    slider->setFocus(Qt::TabFocusReason);
    const double before = slider->value();
    press(Qt::Key_Right);
    // One Right press adds 1 to the value.
    EXPECT_EQ(value->currentValue().toDouble(), before + 1);
}

// ---- Text for assistive technology ---------------------------------------------

TEST_F(KeyboardAccessTest, TheResponseAndItsDetailsLineReadAsText) {
    ASSERT_TRUE(server.start());
    // A compact JSON body; the checks below expect it read back indented, with a space after each
    // colon.
    server.route("/users", {.body = R"({"name":"Ada","id":7})"});
    enter(true);
    editor()->urlInput()->setText(server.url("/users"));
    testing::internal::CaptureStdout();
    editor()->sendButton()->click();
    test_support::waitUntil([&] { return !editor()->controller().state().requestState(); });
    ui_test::settle();
    testing::internal::GetCapturedStdout();
    codeview::CodeView* view = editor()->responseWidget()->codeView();
    // The response view may still be formatting; reading waits until it is idle and has text.
    test_support::waitUntil([&] { return !view->isBusy() && !view->text().isEmpty(); });

    const QString read = accessibleText(view->editor());
    EXPECT_TRUE(read.contains(QStringLiteral("\"name\": \"Ada\""))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("\"id\": 7"))) << read.toStdString();
    EXPECT_EQ(accessibleName(view->editor()), QStringLiteral("Response"));

    QLabel* details = editor()->detailsLine();
    ASSERT_TRUE(details->isVisible());
    ASSERT_FALSE(details->text().isEmpty());
    EXPECT_TRUE(accessibleText(details).contains(details->text()))
        << accessibleText(details).toStdString();
}

// A masked secret reads as masked: neither its name, its value nor its text
// tell what was typed.
TEST_F(KeyboardAccessTest, AMaskedTokenDoesNotReachAssistiveTechnology) {
    enter(true);
    QTest::mouseClick(editor()->sections()->foldButton(RequestSection::auth), Qt::LeftButton);
    ui_test::settle();
    auto* kind = editor()->authPanel()->findChild<QComboBox*>("AuthKind");
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(1);
    ui_test::settle();
    auto* token = editor()->authPanel()->findChild<QLineEdit*>("AuthToken");
    ASSERT_NE(token, nullptr);
    ASSERT_EQ(token->echoMode(), QLineEdit::Password);
    token->setFocus();
    // Typed with keys into the masked field, so the secret is only in the field's own text.
    QTest::keyClicks(token, QStringLiteral("s3cr3t-token"));
    ui_test::settle();
    QAccessibleInterface* iface = accessibleOf(token);
    ASSERT_NE(iface, nullptr);
    for (const auto t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        EXPECT_FALSE(iface->text(t).contains(QStringLiteral("s3cr3t"))) << t;
    }
    EXPECT_FALSE(accessibleText(token).contains(QStringLiteral("s3cr3t")));
}

// ---- The focus ring -----------------------------------------------------------

// Pixels of the ring's blue in a band just outside `target`'s edges, in an
// image of `app` grabbed now.
int ringPixelsAround(App& app, QWidget* target) {
    // Grabs the whole app, so a ring painted outside the target's own rectangle is included.
    const QImage image = app.grab().toImage();
    const QRect inside(target->mapTo(&app, QPoint(0, 0)), target->size());
    // With a ring width w, the band reaches from w + 1 px outside the target's edge to w + 1 px
    // inside it.
    const QRect band = inside.adjusted(-FocusRing::ringWidth - 1, -FocusRing::ringWidth - 1,
                                       FocusRing::ringWidth + 1, FocusRing::ringWidth + 1);
    const QColor blue(AppColors::blue);
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const bool edge = !inside
                                   .adjusted(FocusRing::ringWidth + 1, FocusRing::ringWidth + 1,
                                             -FocusRing::ringWidth - 1, -FocusRing::ringWidth - 1)
                                   .contains(x, y);
            // Pixels of the band that fall off the app's image are skipped.
            if (edge && image.rect().contains(x, y)) {
                const QColor p = image.pixelColor(x, y);
                // A pixel counts as ring blue when its channels differ from the blue by less than
                // 40 in total.
                if (std::abs(p.red() - blue.red()) + std::abs(p.green() - blue.green()) +
                        std::abs(p.blue() - blue.blue()) <
                    40) {
                    ++count;
                }
            }
        }
    }
    return count;
}

struct RingCase {
    const char* name;
    int tool;
    std::function<QWidget*(KeyboardAccessTest&)> target;
};

class FocusRingTest : public KeyboardAccessTest,
                      public ::testing::WithParamInterface<std::tuple<RingCase, bool>> {};

// In both modes: no ring before the keyboard is used or after a click, a
// ring all round the control once Tab brings the focus there.
TEST_P(FocusRingTest, RingShowsForTheKeyboardOnly) {
    const auto& [c, dark] = GetParam();
    // Tool 0 stands for the playground, entered with its first tab loaded.
    if (c.tool == 0) {
        enter(dark);
    } else {
        show(dark, c.tool);
    }
    QWidget* target = c.target(*this);
    ASSERT_NE(target, nullptr);
    // The About rail entry, a place to click away to.
    QWidget* elsewhere = entry(4)->entryButton();
    ui_test::settle();
    // Shown by the pointer's hand, the focus has no ring.
    EXPECT_EQ(app->keyboardAccess()->ringedWidget(), nullptr);
    // Blue already present around the target is counted first, so only the difference is the ring.
    const int before = ringPixelsAround(*app, target);

    target->setFocus(Qt::TabFocusReason);
    ui_test::settle();
    EXPECT_EQ(app->keyboardAccess()->ringedWidget(), target);
    const QRect box = target->rect();
    // The ring is 2 px wide all round: more than half its length, whatever
    // the corners and a parent's edge take.
    EXPECT_GT(ringPixelsAround(*app, target) - before, box.width() + box.height()) << c.name;
    saveScreenshot(*app, QStringLiteral("focus_ring_%1_%2").arg(c.name, dark ? "dark" : "light"));

    // A click elsewhere takes the ring away with the focus, and a click
    // that brings the focus back shows none.
    elsewhere->setFocus(Qt::MouseFocusReason);
    ui_test::settle();
    EXPECT_EQ(app->keyboardAccess()->ringedWidget(), nullptr);
    target->setFocus(Qt::MouseFocusReason);
    ui_test::settle();
    EXPECT_EQ(app->keyboardAccess()->ringedWidget(), nullptr);
    EXPECT_EQ(ringPixelsAround(*app, target), before);
}

const RingCase kRingCases[] = {
    {"RailEntry", 3, [](KeyboardAccessTest& t) -> QWidget* { return t.entry(1)->entryButton(); }},
    {"TabHeader", 0, [](KeyboardAccessTest& t) -> QWidget* { return t.headers().first(); }},
    {"Slider", 2,
     [](KeyboardAccessTest& t) -> QWidget* {
         auto* studio = qobject_cast<ContainerBuilder*>(t.app->toolView()->currentView());
         return studio ? studio->valueInput()->tiles()[2]->slider() : nullptr;
     }},
    {"Switch", 3,
     [](KeyboardAccessTest& t) -> QWidget* {
         auto* settings = qobject_cast<SettingsView*>(t.app->toolView()->currentView());
         return settings ? settings->darkModeSwitch() : nullptr;
     }},
    {"CloseButton", 3,
     [](KeyboardAccessTest& t) -> QWidget* {
         return t.app->header()->windowButtons()->closeButton();
     }},
};

INSTANTIATE_TEST_SUITE_P(Controls, FocusRingTest,
                         ::testing::Combine(::testing::ValuesIn(kRingCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Names such as SliderDark or CloseButtonLight.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Dark" : "Light");
                         });

// A key pressed while a clicked control has the focus shows where the
// keyboard is.
TEST_F(KeyboardAccessTest, AKeyShowsTheRingOnAClickedControl) {
    show(false, 2);
    auto* studio = qobject_cast<ContainerBuilder*>(app->toolView()->currentView());
    ASSERT_NE(studio, nullptr);
    MaterialSlider* slider = studio->valueInput()->tiles().first()->slider();
    // A click gives the slider the focus by the mouse, so no ring shows yet.
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
    ui_test::settle();
    ASSERT_TRUE(slider->hasFocus());
    EXPECT_EQ(app->keyboardAccess()->ringedWidget(), nullptr);
    // Any key press on the clicked control shows the ring there.
    press(Qt::Key_Left);
    EXPECT_EQ(app->keyboardAccess()->ringedWidget(), slider);
}

}  // namespace
