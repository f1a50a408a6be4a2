/*
 * Drives the playground's keyboard shortcuts with real key events sent to whatever widget has the
 * focus, and checks what they do to the local test server, the tab strip and the stored tabs.
 * SetUp starts the server with one fixed route, shows the app, opens the playground, waits for its
 * first tab header and for the window to become active, so that the focus and key events reach its
 * widgets. Each test moves the focus to a field first and then presses keys through `press`, which
 * settles the event loop after every key.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "codeview/code_view.h"
#include "playground_test_support.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"

namespace {

// The playground's keys, pressed on the real widgets of the whole window.
class ApiPlaygroundKeysTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override {
        // A server that fails to start stops the test here, before any URL points at it.
        ASSERT_TRUE(server.start());
        // "/ok" answers with this fixed JSON, which the Ctrl+Enter test compares against the
        // response it receives.
        server.route("/ok", {.body = R"({"a":1})"});
        show(true, 4);
        open(0);
        // One header means the strip shows its first tab before any key is pressed.
        ASSERT_TRUE(waitForHeaders(1));
        app->activateWindow();
        // Key events reach the focus widget only in the active window, so the tests wait for
        // activation first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    }

    // A key as the user presses it: to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        // Falls back to the window when nothing has the focus, so the key is never sent to a null
        // widget.
        QTest::keyClick(target != nullptr ? target : app.get(), key, modifiers);
        ui_test::settle();
    }

    // Adds tabs with the rail's "+" until the strip shows `count`; returns
    // the strip's ids in order.
    QList<std::int64_t> tabsUpTo(int count) {
        // Each round waits for exactly one more header before pressing "+" again. If the strip
        // already shows `count` tabs, nothing is added and only the ids are read.
        while (headers().size() < count) {
            const auto before = headers().size();
            pressAdd();
            EXPECT_TRUE(waitForHeaders(static_cast<int>(before) + 1));
        }
        QList<std::int64_t> ids;
        for (ApiToolHeader* h : headers()) {
            // The id is dereferenced, so every tab shown on the strip is expected to have one.
            ids << *h->tool().id();
        }
        return ids;
    }

    TestHttpServer server;
};

TEST_F(ApiPlaygroundKeysTest, CtrlEnterSendsAndPlainEnterDoesNot) {
    editor()->urlInput()->setFocus();
    QTest::keyClicks(editor()->urlInput(), server.url(QStringLiteral("/ok")));
    // Plain Return (main keyboard) and plain Enter (keypad) in the URL field must not send.
    // `runFor` gives any stray request time to arrive before the check.
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    ui_test::runFor(100);
    EXPECT_TRUE(server.requests().isEmpty());

    // Stdout is captured while requests run and dropped at GetCapturedStdout.
    testing::internal::CaptureStdout();
    // Each Ctrl key must send exactly one request: the wait holds until the request state clears
    // and the count has grown by one.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const auto before = server.requests().size();
        press(key, Qt::ControlModifier);
        ASSERT_TRUE(test_support::waitUntil([&] {
            return !editor()->controller().state().requestState() &&
                   server.requests().size() == before + 1;
        }));
    }
    EXPECT_EQ(editor()->controller().state().response(), R"({"a":1})");

    // From the body editor too, which keeps plain Enter for its new lines.
    RequestTypeDropDown* methods = editor()->methodSelector();
    methods->setCurrentIndex(1);
    // setCurrentIndex alone does not emit `activated` (Qt emits it only for the user's choice), so
    // it is emitted by hand. Index 1 is the method the server later sees as POST.
    emit methods->activated(1);
    ui_test::settle();
    QPlainTextEdit* body = editor()->requestBody()->codeView()->editor();
    body->setFocus();
    QTest::keyClicks(body, "{}");
    press(Qt::Key_Return);
    // Plain Return inserts a new line in the body and, as the count of 2 shows (the two Ctrl
    // sends), sends nothing.
    EXPECT_EQ(body->toPlainText(), "{}\n");
    EXPECT_EQ(server.requests().size(), 2);
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(test_support::waitUntil([&] {
        return !editor()->controller().state().requestState() && server.requests().size() == 3;
    }));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(server.requests().last().method, "POST");
    EXPECT_EQ(server.requests().last().body, "{}\n");
    // Ctrl+Return sent the body as it was and did not add a second new line.
    EXPECT_EQ(body->toPlainText(), "{}\n");
}

TEST_F(ApiPlaygroundKeysTest, CtrlTAddsATabAndCtrlWClosesTheSelectedOne) {
    // With the one tab from SetUp nothing is added; this only reads its id.
    const QList<std::int64_t> first = tabsUpTo(1);
    editor()->urlInput()->setFocus();
    press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(waitForHeaders(2));
    const std::int64_t added = selectedId();
    EXPECT_NE(added, first[0]);
    // The stored count shows that the new tab was persisted as well as shown.
    EXPECT_EQ(ui_test::storedTabs(container).size(), 2);
    // The new tab's URL field has the focus: typing starts its request.
    ASSERT_TRUE(test_support::waitUntil([&] {
        ui_test::settle();
        // The editor can be replaced when the tab changes, so it is checked for null before its
        // URL field's focus is read.
        return editor() != nullptr && editor()->content()->tool().id() == added &&
               editor()->urlInput()->hasFocus();
    }));

    press(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(waitForHeaders(1));
    // Closing the selected tab moves the selection back to the remaining first tab.
    EXPECT_EQ(selectedId(), first[0]);
    EXPECT_EQ(ui_test::storedTabs(container).size(), 1);
    press(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(test_support::waitUntil([&] {
        ui_test::settle();
        return area()->emptyMessage()->isVisible();
    }));
    // Closing the last tab leaves the empty message showing and no selection, which selectedId
    // reports as -1.
    EXPECT_EQ(selectedId(), -1);
    // With nothing selected Ctrl+W does nothing, and Ctrl+T starts again.
    press(Qt::Key_W, Qt::ControlModifier);
    press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(waitForHeaders(1));
    EXPECT_EQ(ui_test::storedTabs(container).size(), 1);
}

TEST_F(ApiPlaygroundKeysTest, CtrlTabMovesBetweenTabsGoingRound) {
    const QList<std::int64_t> ids = tabsUpTo(3);
    clickTab(headerOf(ids[0]));
    editor()->urlInput()->setFocus();
    // Ctrl+Tab steps forward in strip order: ids[0] to ids[1], and two more presses go ids[1] to
    // ids[2] and then wrap around to ids[0].
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(selectedId(), ids[1]);
    press(Qt::Key_Tab, Qt::ControlModifier);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(selectedId(), ids[0]);  // round from the last to the first
    // Shift makes Tab a Backtab on a real keyboard; both mean "previous".
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Stepping back from ids[0] wraps around to the last tab, ids[2].
    EXPECT_EQ(selectedId(), ids[2]);
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selectedId(), ids[1]);
    // The editor shown is the selected tab's.
    EXPECT_EQ(editor()->content()->tool().id(), ids[1]);
}

TEST_F(ApiPlaygroundKeysTest, KeysOnlyActWhileThePlaygroundIsShown) {
    tabsUpTo(2);
    const std::int64_t selected = selectedId();
    open(1);
    // After open(1) the playground is no longer shown, so area() returns null.
    ASSERT_EQ(area(), nullptr);
    QWidget* field = app->toolView()->currentView();
    // The focus goes to the other view, where the playground's shortcuts must do nothing.
    field->setFocus();
    press(Qt::Key_T, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);
    press(Qt::Key_Tab, Qt::ControlModifier);
    ui_test::runFor(100);
    // Neither tab count nor selection changed: no tab was added, closed or switched.
    EXPECT_EQ(ui_test::storedTabs(container).size(), 2);
    EXPECT_EQ(selectedId(), selected);
}

}  // namespace
