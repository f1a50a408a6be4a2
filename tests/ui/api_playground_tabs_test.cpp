/*
 * Checks the playground's tabs: creating them on entry and with the add button, selection, the
 * closing rules, what the local store keeps per tab, the editor limit, the scrolling strip and the
 * response panel. storeTabs writes records straight into the local store, usually before the
 * playground is entered, so entry reads them as existing tabs; storedIds reads the stored records
 * back in their stored order. Most tests compare selectedId, the header strip, the tab map of
 * editors and the stored records after each step, settling or waiting for the header count first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "codeview/code_view.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/tabs/api_tool_instace_manager.h"
#include "widgets/circular_progress_indicator.h"

namespace {

class ApiPlaygroundTabsTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    // Stores `count` new tabs directly and returns their ids.
    QList<std::int64_t> storeTabs(int count) {
        QList<std::int64_t> ids;
        for (int i = 0; i < count; ++i) {
            ApiTool tab = ApiTool::newTab();
            // await blocks until the store has added the record and gives back its new id; ids are
            // collected in creation order.
            ids << test_support::await(container.read(localDbProvider).addApiToolInstance(tab));
        }
        return ids;
    }

    QList<std::int64_t> storedIds() {
        QList<std::int64_t> ids;
        for (const ApiTool& t : ui_test::storedTabs(container)) {
            // Dereferences the id directly, so every stored record is expected to have one.
            ids << *t.id();
        }
        return ids;
    }
};

TEST_F(ApiPlaygroundTabsTest, FirstEntryWithAnEmptyStoreCreatesOneTab) {
    show(true);
    // 0 before any entry; after the last tab is closed the CloseRules test expects -1 instead.
    EXPECT_EQ(selectedId(), 0);  // nothing entered yet
    testing::internal::CaptureStdout();
    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    // Stdout is captured across the entry so the two lines it prints can be checked below.
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());

    const QList<ApiTool> stored = ui_test::storedTabs(container);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].title(), "New");
    EXPECT_EQ(stored[0].type(), RequestType::get);
    EXPECT_EQ(selectedId(), *stored[0].id());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->content()->tool(), stored[0]);
    EXPECT_EQ(headers()[0]->badgeText(), "GET");
    EXPECT_TRUE(headers()[0]->isSelected());
    EXPECT_TRUE(out.contains("index of tool 0\n"));
    EXPECT_TRUE(out.contains("Instance manager built!\n"));
}

TEST_F(ApiPlaygroundTabsTest, ThreeAddsWhileShownEachMakeTheirOwnSelectedTab) {
    // Passing 0 shows the app with the playground already open, so one tab is created at once.
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(1));
    const std::int64_t first = selectedId();
    for (int i = 0; i < 3; ++i) {
        pressAdd();
    }
    ASSERT_TRUE(waitForHeaders(4));
    const QList<std::int64_t> ids = storedIds();
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(ids[0], first);
    // Ids rise in the order the adds ran, so each press made its own record.
    EXPECT_TRUE(ids[1] < ids[2] && ids[2] < ids[3]);
    EXPECT_EQ(selectedId(), ids[3]);
    EXPECT_EQ(editor()->content()->tool().id(), ids[3]);
    // Newest first in the map, the older editors kept.
    ASSERT_EQ(tabMap().size(), 4);
    EXPECT_EQ(tabMap().entries()[0].first, ids[3]);
    EXPECT_EQ(tabMap().entries()[3].first, first);
    for (ApiToolHeader* h : headers()) {
        EXPECT_EQ(h->tool().title(), "New");
        EXPECT_EQ(h->isSelected(), h->tool().id() == ids[3]);
    }
}

TEST_F(ApiPlaygroundTabsTest, AddBeforeThePlaygroundWasEverOpened) {
    // Shown on option 1, the add stores a tab and selects it without switching the tool view away
    // from the data class generator.
    show(true, 1);
    pressAdd();
    ui_test::settle();
    const QList<std::int64_t> ids = storedIds();
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(container.read(optionIndexProvider), 1);
    EXPECT_EQ(app->toolView()->currentView()->objectName(), "DataClassGeneratorTool");
    EXPECT_EQ(selectedId(), ids[0]);

    pressAdd();
    ui_test::settle();
    ASSERT_EQ(storedIds().size(), 2);
    open(0);
    ASSERT_TRUE(waitForHeaders(2));
    // Entering selects the first stored tab.
    EXPECT_EQ(selectedId(), ids[0]);
}

// Positions index the ids in store order, taken before the close.
struct CloseCase {
    const char* name;
    int tabs;
    int selected;  // position selected before the close
    int closed;    // position closed
    int expected;  // position (in the list before the close) selected after; -1: none
};

// Across these cases the closed tab's right neighbour is selected, or its left one when it was
// last, whatever was selected before: closing position 0 of three with position 2 selected still
// selects position 1.
const CloseCase kCloseCases[] = {
    {"right of three, middle selected", 3, 1, 2, 1},
    {"left of three, middle selected", 3, 1, 0, 1},
    {"middle of three, selected", 3, 1, 1, 2},
    {"first of two", 2, 0, 0, 1},
    {"second of two", 2, 0, 1, 0},
    {"not selected: left of three, right selected", 3, 2, 0, 1},
    {"not selected: last of three, first selected", 3, 0, 2, 1},
    {"only tab", 1, 0, 0, -1},
};

TEST_F(ApiPlaygroundTabsTest, CloseRules) {
    show(true);
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        // The playground is left before the store is emptied, so the next entry rebuilds its tabs
        // from the fresh records.
        open(4);
        ui_test::emptyStore(container);
        const QList<std::int64_t> ids = storeTabs(c.tabs);
        open(0);
        ASSERT_TRUE(waitForHeaders(c.tabs));
        clickTab(headerOf(ids[c.selected]));
        ASSERT_EQ(selectedId(), ids[c.selected]);

        clickClose(headerOf(ids[c.closed]));
        EXPECT_EQ(selectedId(), c.expected < 0 ? -1 : ids[c.expected]);
        // The closed tab's editor is gone from the map, not only its header.
        EXPECT_FALSE(tabMap().editorOf(ids[c.closed]));
        QList<std::int64_t> left = ids;
        left.removeAt(c.closed);
        // The other records stay in the store in their old order.
        EXPECT_EQ(storedIds(), left);
        if (c.expected < 0) {
            ASSERT_TRUE(test_support::waitUntil([&] {
                ui_test::settle();
                return area()->emptyMessage()->isVisible();
            }));
            EXPECT_EQ(area()->emptyMessage()->text(), "Click + to create an\nAPI Playground");
            // With no tabs left the strip itself is removed.
            EXPECT_EQ(strip(), nullptr);
        } else {
            ASSERT_TRUE(waitForHeaders(c.tabs - 1));
            EXPECT_EQ(editor()->content()->tool().id(), ids[c.expected]);
        }
    }
}

// Adding after the last close, closing again and re-entering leaves exactly one stored tab, the
// one entry makes for an empty store.
TEST_F(ApiPlaygroundTabsTest, AClosedLastTabComesBackAsNewOnTheNextEntry) {
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(1));
    clickClose(headers()[0]);
    ui_test::settle();
    EXPECT_TRUE(area()->emptyMessage()->isVisible());
    pressAdd();
    ASSERT_TRUE(waitForHeaders(1));
    EXPECT_FALSE(area()->emptyMessage()->isVisible());
    clickClose(headers()[0]);
    open(3);
    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    EXPECT_EQ(storedIds().size(), 1);
}

// Each tab's URL is kept in the store beside the tab (not in its record):
// coming back shows it again.
TEST_F(ApiPlaygroundTabsTest, LeavingAndComingBackSelectsTheFirstTabAndKeepsEachUrl) {
    storeTabs(2);
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(2));
    const QList<std::int64_t> ids = storedIds();
    clickTab(headerOf(ids[1]));
    QTest::keyClicks(editor()->urlInput(), "http://127.0.0.1:1/x");
    // The typed URL lives on that tab's editor in the map.
    EXPECT_EQ(tabMap().editorOf(ids[1])->url(), "http://127.0.0.1:1/x");
    // Switching tabs keeps each tab's URL.
    clickTab(headerOf(ids[0]));
    EXPECT_EQ(editor()->urlInput()->text(), "");
    clickTab(headerOf(ids[1]));
    EXPECT_EQ(editor()->urlInput()->text(), "http://127.0.0.1:1/x");

    open(2);
    // Leaving the playground destroys the area, so re-entry builds its editors again and the URL
    // must come back from the store.
    EXPECT_EQ(area(), nullptr);
    open(0);
    ASSERT_TRUE(waitForHeaders(2));
    EXPECT_EQ(selectedId(), ids[0]);
    EXPECT_EQ(editor()->urlInput()->text(), "");
    EXPECT_EQ(tabMap().editorOf(ids[1])->url(), "http://127.0.0.1:1/x");
    clickTab(headerOf(ids[1]));
    EXPECT_EQ(editor()->urlInput()->text(), "http://127.0.0.1:1/x");
    // The tab's record keeps its own url property as it was.
    for (const ApiTool& tab : ui_test::storedTabs(container)) {
        // Each record's own url still equals a fresh tab's default.
        EXPECT_EQ(tab.url(), ApiTool::newTab().url());
    }
}

TEST_F(ApiPlaygroundTabsTest, MethodAndBodyAreStoredForTheSelectedTab) {
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(1));
    const std::int64_t id = selectedId();
    EXPECT_TRUE(editor()->requestBody()->isHidden());

    testing::internal::CaptureStdout();
    RequestTypeDropDown* methods = editor()->methodSelector();
    methods->setCurrentIndex(1);
    emit methods->activated(1);
    // Exact text: the method pick prints this single line.
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
              "Selected state is POST\n");
    ui_test::settle();
    // Shown in the same rebuild, before the store write is looked at.
    EXPECT_FALSE(editor()->requestBody()->isHidden());
    EXPECT_FALSE(editor()->bodyHeading()->isHidden());

    QPlainTextEdit* body = editor()->requestBody()->codeView()->editor();
    body->setFocus();
    QTest::keyClicks(body, "{\"a\":");
    ui_test::settle();
    // The store is written asynchronously, so the test polls until both the body and the POST type
    // are stored.
    ASSERT_TRUE(test_support::waitUntil([&] {
        const QList<ApiTool> tabs = ui_test::storedTabs(container);
        return tabs.size() == 1 && tabs[0].reqestBody() == "{\"a\":" &&
               tabs[0].type() == RequestType::post;
    }));
    EXPECT_EQ(tabMap().editorOf(id)->reqestBody(), "{\"a\":");
    ASSERT_TRUE(waitForHeaders(1));
    // The header badge follows the stored type.
    EXPECT_EQ(headers()[0]->badgeText(), "POST");

    // Back to GET hides the editor; the body stays in the editor's content.
    methods->setCurrentIndex(0);
    emit methods->activated(0);
    ui_test::settle();
    EXPECT_TRUE(editor()->requestBody()->isHidden());
}

TEST_F(ApiPlaygroundTabsTest, ATabBeyondTheThirtiethGetsAnEditorWhenSelected) {
    // With 32 stored tabs entry makes editors for only 30 of them.
    const QList<std::int64_t> ids = storeTabs(32);
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(32));
    EXPECT_EQ(tabMap().size(), 30);
    clickTab(headerOf(ids[31]));
    EXPECT_EQ(selectedId(), ids[31]);
    // Selecting ids[31], which had no editor, makes one for it.
    ASSERT_TRUE(tabMap().editorOf(ids[31]));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->content()->tool().id(), ids[31]);
    // Closing the 30th selects the 31st, which gets an editor too.
    clickTab(headerOf(ids[29]));
    // Closing ids[29] selects its right neighbour ids[30], as in the close rules, and that tab
    // gets an editor too.
    clickClose(headerOf(ids[29]));
    EXPECT_EQ(selectedId(), ids[30]);
    EXPECT_TRUE(tabMap().editorOf(ids[30]));
}

// Whether the selected tab lies wholly inside the strip's visible part.
bool selectedTabInView(ApiToolInstaceManager& strip) {
    // Returns false when no header is selected.
    for (ApiToolHeader* header : strip.headers()) {
        if (header->isSelected()) {
            // Takes the header's grandparent as the scroll viewport, so this expects each header
            // to sit in one container widget inside it.
            QWidget* viewport = header->parentWidget()->parentWidget();
            // The header's rectangle in viewport coordinates; it counts as in view only if wholly
            // contained.
            const QRect shown(header->mapTo(viewport, QPoint(0, 0)), header->size());
            return viewport->rect().contains(shown);
        }
    }
    return false;
}

TEST_F(ApiPlaygroundTabsTest, TheSelectedTabIsAlwaysInViewAndTheWheelScrollsTheStrip) {
    storeTabs(39);
    show(false, 0);
    ASSERT_TRUE(waitForHeaders(39));
    // The fortieth tab lies past the strip's visible end, so selecting it must scroll it into
    // view.
    pressAdd();  // the fortieth, far past the strip's end
    ASSERT_TRUE(waitForHeaders(40));
    ui_test::settle();
    ApiToolInstaceManager& tabs = *strip();
    EXPECT_TRUE(selectedTabInView(tabs));
    saveScreenshot(*app, QStringLiteral("api_playground_many_tabs_light"));
    app->activateWindow();
    // The window must be active so key clicks reach a focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    // Ctrl+Tab wraps round to the first tab, then walks on: each in view.
    for (int i = 0; i < 3; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // Sent to the focus widget, or to the app window when nothing has focus.
        QTest::keyClick(focus != nullptr ? focus : app.get(), Qt::Key_Tab, Qt::ControlModifier);
        ui_test::settle();
        EXPECT_TRUE(selectedTabInView(tabs)) << i;
    }
    // A wheel turned down over the strip scrolls it towards its end.
    QScrollArea* area = tabs.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->horizontalScrollBar();
    const int before = bar->value();
    const QPoint at = area->viewport()->rect().center();
    // An angle delta of -120 is one wheel notch turned down, with no pixel delta.
    QWheelEvent down(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &down);
    EXPECT_GT(bar->value(), before);
}

TEST_F(ApiPlaygroundTabsTest, ResponsePanelTogglesAndKeepsItsStateAcrossTabs) {
    storeTabs(2);
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(2));
    ui_test::settle();
    // The panel starts open at half the window height.
    EXPECT_EQ(editor()->responsePanelHeight(), app->height() / 2);
    QTest::mouseClick(editor()->responseHeading(), Qt::LeftButton);
    // A third of the animation in, the height lies strictly between 0 and half the window, so the
    // close is animated rather than instant.
    ui_test::runFor(ApiPlaygroundTool::panelAnimationMs / 3);
    const int midway = editor()->responsePanelHeight();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, app->height() / 2);
    ui_test::runFor(ApiPlaygroundTool::panelAnimationMs);
    EXPECT_EQ(editor()->responsePanelHeight(), 0);

    clickTab(headers()[1]);
    ui_test::settle();
    // The second tab shows the panel already closed, so the open state is shared across tabs
    // rather than kept per editor.
    EXPECT_FALSE(editor()->isResponseOpen());
    EXPECT_EQ(editor()->responsePanelHeight(), 0);
    QTest::mouseClick(editor()->responseHeading(), Qt::LeftButton);
    ui_test::runFor(ApiPlaygroundTool::panelAnimationMs + 50);
    // Reopening animates back to half the window height within the animation time plus 50 ms.
    EXPECT_EQ(editor()->responsePanelHeight(), app->height() / 2);
}

}  // namespace
