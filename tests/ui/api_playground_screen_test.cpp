/*
 * Drives the API playground through real sends to a local test HTTP server and checks what the
 * response view, Send button and status bar show, mostly once per dark and light theme, saving a
 * screenshot per case. The fixture adds a started server to the shared playground fixture, which
 * supplies the app, the container and the navigation helpers. Tests mostly follow the same order:
 * enter the playground, typeUrl, sendAndWait, assert, then shoot. Stdout is captured around each
 * click and wait, and the captured text is discarded.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "codeview/code_style.h"
#include "codeview/code_view.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"

namespace {

class ApiPlaygroundScreenTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    // The server must be running before any test adds routes; a failed start stops the test here
    // through ASSERT.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Shows the application and enters the playground afresh.
    void typeUrl(const QString& path) {
        // Cleared first because keyClicks types at the cursor, so without it the new URL would be
        // appended to the previous one.
        editor()->urlInput()->clear();
        QTest::keyClicks(editor()->urlInput(), server.url(path));
    }

    // Presses Send and waits until the send has ended.
    void sendAndWait() {
        // The controller reference is taken before the click, so the wait below polls the same
        // controller until its requestState turns false, which happens whether the send succeeds
        // or fails.
        ApiToolController& controller = editor()->controller();
        testing::internal::CaptureStdout();
        editor()->sendButton()->click();
        test_support::waitUntil([&] { return !controller.state().requestState(); });
        testing::internal::GetCapturedStdout();
        // Lets the queued UI work run so the response view and status bar reflect the finished
        // send before the test asserts.
        ui_test::settle();
    }

    // Lets the rail's selection settle first.
    void shoot(const char* name) {
        // Runs the event loop for the rail's fade time plus a 50 ms margin, so the screenshot
        // shows the settled selection rather than a frame of the fade.
        ui_test::runFor(NavigatorOption::selectionFadeMs + 50);
        saveScreenshot(*app, QString::fromLatin1(name));
    }

    QString shownResponse() { return editor()->responseWidget()->codeView()->text(); }
    // Read from the status bar controller in the container, not from the label; the failure test
    // checks that the label shows the same text.
    QString statusMessage() { return container.read(statusBarController).message(); }

    TestHttpServer server;
};

TEST_F(ApiPlaygroundScreenTest, GetShowsAnObjectPrettyPrinted) {
    server.route("/object", {.body = R"({"b":1,"a":[1,2]})"});
    for (const bool dark : {true, false}) {
        enter(dark);
        typeUrl(QStringLiteral("/object"));
        sendAndWait();
        // The sent object has "b" before "a" and the view keeps that order, with two-space
        // indentation, so keys are not sorted when printed.
        EXPECT_EQ(shownResponse(), "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    2\n  ]\n}");
        EXPECT_EQ(statusMessage(), "OK");
        EXPECT_TRUE(editor()->sendButton()->isEnabled());
        EXPECT_EQ(editor()->responseWidget()->codeView()->codeStyle().background(),
                  QColor(dark ? 0xFF20201D : 0xFFFEFEFE));
        shoot(dark ? "api_playground_get_dark" : "api_playground_get_light");
    }
}

// Each round first sends an object so the view is known to be non-empty, then an array or plain
// text, after which the view is empty while the status still reads OK.
TEST_F(ApiPlaygroundScreenTest, ArraysAndTextShowNothing) {
    server.route("/object", {.body = R"({"x":1})"});
    server.route("/array", {.body = "[1,2]"});
    server.route("/text", {.contentType = "text/plain", .body = "hello"});
    enter(true);
    for (const char* path : {"/array", "/text"}) {
        typeUrl(QStringLiteral("/object"));
        sendAndWait();
        EXPECT_FALSE(shownResponse().isEmpty());
        typeUrl(QString::fromLatin1(path));
        sendAndWait();
        EXPECT_EQ(shownResponse(), "") << path;
        EXPECT_EQ(statusMessage(), "OK");
    }
}

TEST_F(ApiPlaygroundScreenTest, LoadingStateDisablesSend) {
    // A route that never answers keeps the send pending, so the loading state can be checked and
    // captured.
    server.route("/never", {.neverAnswer = true});
    for (const bool dark : {true, false}) {
        enter(dark);
        typeUrl(QStringLiteral("/never"));
        testing::internal::CaptureStdout();
        editor()->sendButton()->click();
        // 100 ms lets the click's effects show while the request is still open.
        ui_test::runFor(100);
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(editor()->sendButton()->isEnabled());
        EXPECT_TRUE(editor()->responseWidget()->isShowingLoading());
        EXPECT_EQ(editor()->responseWidget()->loadingLabel()->text(), "Loading");
        EXPECT_EQ(statusMessage(), "loading");
        shoot(dark ? "api_playground_loading_dark" : "api_playground_loading_light");
        // The app is destroyed with the request still pending, pending events are run, and a new
        // App is built on the same container for the next theme round.
        app.reset();  // quitting mid-send
        ui_test::settle();
        app = std::make_unique<App>(container);
    }
}

TEST_F(ApiPlaygroundScreenTest, FailureShowsTheErrorOnTheStatusBar) {
    server.route("/object", {.body = R"({"kept":true})"});
    // A 404 that still carries a JSON body, so the view has something of its own to show for the
    // failure.
    server.route("/missing", {.status = 404, .body = R"({"no":1})"});
    for (const bool dark : {true, false}) {
        enter(dark);
        typeUrl(QStringLiteral("/object"));
        sendAndWait();
        typeUrl(QStringLiteral("/missing"));
        sendAndWait();
        EXPECT_EQ(statusMessage(), "Error requesting " + server.url(QStringLiteral("/missing")));
        EXPECT_EQ(app->statusBar()->messageLabel()->text(), statusMessage());
        // Beside the 404's details, its own body; the state keeps the last success.
        EXPECT_EQ(shownResponse(), "{\n  \"no\": 1\n}");
        // The view shows the 404 body, but the controller state's response still holds the earlier
        // successful body.
        EXPECT_EQ(editor()->controller().state().response(), R"({"kept":true})");
        shoot(dark ? "api_playground_error_dark" : "api_playground_error_light");
    }
}

TEST_F(ApiPlaygroundScreenTest, PostSendsTheBodyAndShowsTheEcho) {
    server.route("/echo", {.echo = true});
    for (const bool dark : {true, false}) {
        enter(dark);
        RequestTypeDropDown* methods = editor()->methodSelector();
        testing::internal::CaptureStdout();
        methods->setCurrentIndex(1);
        // Index 1 is chosen in code and activated is emitted directly, so the handler connected to
        // activated runs as it would after a user's choice.
        emit methods->activated(1);
        testing::internal::GetCapturedStdout();
        ui_test::settle();
        QPlainTextEdit* body = editor()->requestBody()->codeView()->editor();
        body->setFocus();
        // Selecting everything first makes the typed text replace whatever body the editor already
        // held.
        body->selectAll();
        QTest::keyClicks(body, "{\"name\": \"Quorvane\"}");
        typeUrl(QStringLiteral("/echo"));
        sendAndWait();
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().last().method, "POST");
        EXPECT_EQ(server.requests().last().body, "{\"name\": \"Quorvane\"}");
        // The echo route returns the request body as a JSON string field, so its quotes appear
        // escaped inside the pretty-printed view.
        EXPECT_TRUE(shownResponse().contains("\"body\": \"{\\\"name\\\": \\\"Quorvane\\\"}\""));
        shoot(dark ? "api_playground_post_dark" : "api_playground_post_light");
    }
}

TEST_F(ApiPlaygroundScreenTest, EmptyMapMessage) {
    for (const bool dark : {true, false}) {
        enter(dark);
        // Closing the only tab leaves the area with no tabs, which is what brings up the empty
        // message.
        clickClose(headers()[0]);
        ui_test::settle();
        ASSERT_TRUE(area()->emptyMessage()->isVisible());
        shoot(dark ? "api_playground_empty_dark" : "api_playground_empty_light");
    }
}

TEST_F(ApiPlaygroundScreenTest, SlowResponseWhileTheUserSwitchesAndClosesTheSendingTab) {
    server.route("/slow", {.body = R"({"late":true})", .delayMs = 400});
    enter(true);
    // The added tab becomes the selected one, so `sending` is the new second tab.
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    const std::int64_t sending = selectedId();
    // The tool is copied while its editor exists, so its controller can still be looked up from
    // the container after the tab is closed.
    const ApiTool sendingTool = editor()->content()->tool();
    typeUrl(QStringLiteral("/slow"));
    testing::internal::CaptureStdout();
    editor()->sendButton()->click();
    ui_test::settle();
    // Another tab, then the sending tab closed, while the answer is on its way.
    clickTab(headers()[0]->tool().id() == sending ? headers()[1] : headers()[0]);
    EXPECT_TRUE(editor()->sendButton()->isEnabled());  // the other tab is idle
    clickClose(headerOf(sending));
    ASSERT_TRUE(waitForHeaders(1));
    // Looked up by the closed tab's tool, the controller still finishes the send and holds the
    // late response in its state.
    ApiToolController& controller = container.notifier(apiControllerProvider(sendingTool));
    ASSERT_TRUE(test_support::waitUntil([&] { return !controller.state().requestState(); }));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(controller.state().response(), R"({"late":true})");
    EXPECT_EQ(statusMessage(), "OK");
    ui_test::settle();
    // The remaining tab still has an editor after the late answer arrives for the closed one.
    EXPECT_NE(editor(), nullptr);
}

TEST_F(ApiPlaygroundScreenTest, LeavingThePlaygroundMidSendIsSafe) {
    server.route("/slow", {.body = R"({"late":true})", .delayMs = 300});
    enter(true);
    const ApiTool tool = editor()->content()->tool();
    typeUrl(QStringLiteral("/slow"));
    testing::internal::CaptureStdout();
    editor()->sendButton()->click();
    // Option 3 leaves the playground while the request is still open; the wait then runs on the
    // controller found from the container.
    open(3);
    ApiToolController& controller = container.notifier(apiControllerProvider(tool));
    ASSERT_TRUE(test_support::waitUntil([&] { return !controller.state().requestState(); }));
    testing::internal::GetCapturedStdout();
    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    ui_test::settle();
    // On re-entry the late answer, which arrived while away, is shown pretty-printed.
    EXPECT_EQ(shownResponse(), "{\n  \"late\": true\n}");
}

}  // namespace
