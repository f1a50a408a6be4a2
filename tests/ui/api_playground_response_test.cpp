#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

#include "codeview/code_view.h"
#include "codeview/row_view.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/response_headers_list.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/http/json_text.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/tabs/api_tool_header.h"
#include "tools/class_generator/data_class_generator_tool.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"

namespace {

// The response side of the editor: the details beside the heading, the
// response headers, cancelling a send, and the response opened in the Data
// Class Generator.
class ApiPlaygroundResponseTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    void enter(bool dark) {
        ASSERT_NO_FATAL_FAILURE(PlaygroundFixture::enter(dark));
        app->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    }

    void typeUrl(const QString& path) {
        editor()->urlInput()->clear();
        QTest::keyClicks(editor()->urlInput(), server.url(path));
    }

    // Clicks Send as a user would and waits until the send has ended.
    void sendAndWait(const QString& path) {
        typeUrl(path);
        ApiToolController& controller = editor()->controller();
        testing::internal::CaptureStdout();
        QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
        test_support::waitUntil([&] { return !controller.state().requestState(); }, 30000);
        testing::internal::GetCapturedStdout();
        ui_test::settle();
        // A large response is printed off the UI thread.
        test_support::waitUntil([&] { return !editor()->responseWidget()->isPrinting(); }, 30000);
    }

    void shoot(const char* name) {
        ui_test::runFor(NavigatorOption::selectionFadeMs + 50);
        saveScreenshot(*app, QString::fromLatin1(name));
    }

    QString statusMessage() { return container.read(statusBarController).message(); }

    TestHttpServer server;
};

TEST_F(ApiPlaygroundResponseTest, AFreshTabShowsNothingBesideTheHeading) {
    enter(true);
    EXPECT_FALSE(editor()->detailsLine()->isVisible());
    EXPECT_FALSE(editor()->headersToggle()->isVisible());
    EXPECT_FALSE(editor()->classesButton()->isVisible());
    EXPECT_FALSE(editor()->headersList()->isVisible());
}

TEST_F(ApiPlaygroundResponseTest, DetailsShowStatusTimeAndSizeAlsoForAFailedStatus) {
    const QByteArray big = "{\"pad\":\"" + QByteArray(2 * 1024 * 1024, 'x') + "\"}";
    server.route("/ok", {.body = R"({"a":1})"});
    server.route("/missing", {.status = 404, .body = R"({"error":"gone"})"});
    server.route("/big", {.body = big});
    struct Case {
        QString path;
        QString status;
        QByteArray body;
    };
    const Case cases[] = {
        {QStringLiteral("/ok"), QStringLiteral("200 OK"), R"({"a":1})"},
        {QStringLiteral("/missing"), QStringLiteral("404 Not Found"), R"({"error":"gone"})"},
        {QStringLiteral("/big"), QStringLiteral("200 OK"), big},
    };
    enter(true);
    for (const Case& c : cases) {
        sendAndWait(c.path);
        const QString line = editor()->detailsLine()->text();
        const QStringList parts = line.split(QStringLiteral(" \u00B7 "));
        ASSERT_EQ(parts.size(), 3) << line.toStdString();
        EXPECT_EQ(parts[0], c.status);
        EXPECT_TRUE(parts[1].endsWith(QStringLiteral(" ms"))) << line.toStdString();
        EXPECT_EQ(parts[2], byteCountText(c.body.size()));
        EXPECT_TRUE(editor()->detailsLine()->isVisible());
        ASSERT_TRUE(editor()->controller().state().details());
        EXPECT_EQ(editor()->controller().state().details()->bodyBytes, c.body.size());
    }
    EXPECT_EQ(byteCountText(big.size()), "2.0 MB");
    // The 404 before the last send: its error stays on the status bar while
    // its details are shown.
    sendAndWait(QStringLiteral("/missing"));
    EXPECT_EQ(statusMessage(), "Error requesting " + server.url(QStringLiteral("/missing")));
    EXPECT_EQ(app->statusBar()->messageLabel()->text(), statusMessage());
    EXPECT_TRUE(editor()->detailsLine()->text().startsWith(QStringLiteral("404 Not Found")));
    // Beside its details, the view shows that answer's own body.
    EXPECT_EQ(editor()->responseWidget()->codeView()->text(), "{\n  \"error\": \"gone\"\n}");
}

// Whatever the response area shows at one time comes from one exchange: the
// details line, the headers and the text. A failed answer's body is shown
// (pretty when it is JSON) and is not offered to the class generator; the
// state keeps the last successful response all along.
TEST_F(ApiPlaygroundResponseTest, DetailsHeadersAndTextAlwaysDescribeOneExchange) {
    server.route("/ok", {.body = R"({"first":true})"});
    server.route("/missing", {.status = 404, .body = R"({"error":{"code":404}})"});
    server.route("/fails", {.status = 500, .contentType = "text/plain", .body = "boom"});
    server.route("/broken", {.body = "{oops"});
    server.route("/badutf8", {.body = "{\"s\":\"\xff\"}"});
    server.route("/second", {.body = R"({"second":[1]})"});
    struct Step {
        const char* path;
        const char* status;  // the details line's start; empty: no details
        QString shown;       // the view's text
        bool classes;        // "Dart classes" enabled
    };
    const Step steps[] = {
        {"/ok", "200 OK", QStringLiteral("{\n  \"first\": true\n}"), true},
        {"/missing", "404 Not Found",
         QStringLiteral("{\n  \"error\": {\n    \"code\": 404\n  }\n}"), false},
        {"/fails", "500 Internal Server Error", QStringLiteral("boom"), false},
        {"/broken", "200 OK", QStringLiteral("{oops"), false},
        // Not UTF-8: decoded with a replacement character, which makes it JSON to show.
        {"/badutf8", "200 OK", QStringLiteral("{\n  \"s\": \"\uFFFD\"\n}"), false},
        {"/second", "200 OK", QStringLiteral("{\n  \"second\": [\n    1\n  ]\n}"), true},
        {"/fails", "500 Internal Server Error", QStringLiteral("boom"), false},
    };
    enter(false);
    QTest::mouseClick(editor()->headersToggle(), Qt::LeftButton);
    for (const Step& step : steps) {
        sendAndWait(QString::fromLatin1(step.path));
        EXPECT_TRUE(editor()->detailsLine()->text().startsWith(QLatin1String(step.status)))
            << step.path << ": " << editor()->detailsLine()->text().toStdString();
        EXPECT_EQ(editor()->responseWidget()->codeView()->text(), step.shown) << step.path;
        EXPECT_EQ(editor()->classesButton()->isEnabled(), step.classes) << step.path;
        const QStringList rows = editor()->headersList()->rowTexts();
        ASSERT_TRUE(editor()->controller().state().details()) << step.path;
        const qsizetype bytes = editor()->controller().state().details()->bodyBytes;
        EXPECT_TRUE(rows.contains(QStringLiteral("Content-Length: ") + QString::number(bytes)))
            << step.path;
    }
    EXPECT_EQ(editor()->controller().state().response(), R"({"second":[1]})");
    saveScreenshot(*app, QStringLiteral("api_playground_failed_answer_light"));
    // An answer that never came clears the details, and the view shows the
    // last successful response again.
    server.route("/never", {.neverAnswer = true});
    typeUrl(QStringLiteral("/never"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(
        test_support::waitUntil([&] { return editor()->controller().state().requestState(); }));
    editor()->controller().cancelRequest();
    ASSERT_TRUE(
        test_support::waitUntil([&] { return !editor()->controller().state().requestState(); }));
    ui_test::settle();
    EXPECT_FALSE(editor()->detailsLine()->isVisible());
    EXPECT_EQ(editor()->responseWidget()->codeView()->text(),
              QStringLiteral("{\n  \"second\": [\n    1\n  ]\n}"));
    EXPECT_TRUE(editor()->classesButton()->isEnabled());
    EXPECT_EQ(statusMessage(), QStringLiteral("Request cancelled"));
}

TEST_F(ApiPlaygroundResponseTest, TheHeadersToggleShowsTheResponseHeaders) {
    const QByteArray user = R"({"user":{"name":"Ada","age":36},"tags":["a","b"]})";
    server.route("/user", {.body = user});
    for (const bool dark : {true, false}) {
        enter(dark);
        sendAndWait(QStringLiteral("/user"));
        ASSERT_TRUE(editor()->headersToggle()->isVisible());
        EXPECT_FALSE(editor()->headersList()->isVisible());
        QTest::mouseClick(editor()->headersToggle(), Qt::LeftButton);
        ui_test::settle();
        EXPECT_TRUE(editor()->headersList()->isVisible());
        const QStringList rows = editor()->headersList()->rowTexts();
        EXPECT_TRUE(rows.contains(QStringLiteral("Content-Type: application/json")))
            << rows.join(u'|').toStdString();
        EXPECT_TRUE(rows.contains("Content-Length: " + QString::number(user.size())));
        // The body stays in view below the list.
        EXPECT_TRUE(editor()->responseWidget()->isVisible());
        EXPECT_GT(editor()->responseWidget()->height(), 50);
        shoot(dark ? "api_playground_details_dark" : "api_playground_details_light");
        QTest::mouseClick(editor()->headersToggle(), Qt::LeftButton);
        ui_test::settle();
        EXPECT_FALSE(editor()->headersList()->isVisible());
    }
}

// The list opens with nothing chosen, by the toggle or by the keyboard's
// focus, yet a value can be chosen and copied; keys do not change it.
TEST_F(ApiPlaygroundResponseTest, TheHeadersListOpensWithNoCellChosen) {
    server.route("/user", {.body = R"({"a":1})"});
    enter(true);
    sendAndWait(QStringLiteral("/user"));
    ResponseHeadersList* list = editor()->headersList();
    const auto nothingChosen = [list] {
        return !list->currentIndex().isValid() &&
               list->selectionModel()->selectedIndexes().isEmpty();
    };
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(editor()->headersToggle(), Qt::LeftButton);
        ui_test::settle();
        ASSERT_TRUE(list->isVisible());
        EXPECT_TRUE(nothingChosen()) << "round " << round;
        list->setFocus(Qt::TabFocusReason);
        ui_test::settle();
        EXPECT_TRUE(nothingChosen()) << "round " << round;

        // A click on a value chooses it; the copy keys copy it.
        const int row = list->rowCount() - 1;
        ASSERT_GE(row, 0);
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(list->currentRow(), row);
        EXPECT_EQ(list->currentColumn(), 1);
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(list, QKeySequence::Copy);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), list->item(row, 1)->text());
        EXPECT_FALSE(list->item(row, 1)->text().isEmpty());
        // Read-only: an edit key changes nothing.
        const QString before = list->item(row, 1)->text();
        QTest::keyClicks(list, "zz");
        QTest::keyClick(list, Qt::Key_F2);
        EXPECT_EQ(list->item(row, 1)->text(), before);

        // Closed and opened again (next round): nothing chosen again.
        QTest::mouseClick(editor()->headersToggle(), Qt::LeftButton);
        ui_test::settle();
        EXPECT_FALSE(list->isVisible());
    }
}

TEST_F(ApiPlaygroundResponseTest, EscDuringASendEndsItAndEnablesSend) {
    server.route("/never", {.neverAnswer = true});
    server.route("/ok", {.body = R"({"shown":true})"});
    enter(true);
    sendAndWait(QStringLiteral("/ok"));
    typeUrl(QStringLiteral("/never"));
    const auto before = server.requests().size();
    testing::internal::CaptureStdout();
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return server.requests().size() > before; }));
    ui_test::settle();
    EXPECT_FALSE(editor()->sendButton()->isEnabled());
    EXPECT_TRUE(editor()->responseWidget()->isShowingLoading());
    EXPECT_TRUE(editor()->responseWidget()->cancelLink()->isVisible());
    // The focus left the disabled button for the URL field, inside the editor.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(editor()->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Escape);
    ui_test::settle();
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.endsWith(QStringLiteral("Some error occured!\n"))) << out.toStdString();
    EXPECT_TRUE(editor()->sendButton()->isEnabled());
    EXPECT_FALSE(editor()->responseWidget()->isShowingLoading());
    EXPECT_EQ(statusMessage(), "Request cancelled");
    EXPECT_EQ(editor()->responseWidget()->codeView()->text(), "{\n  \"shown\": true\n}");
    // No answer, no details.
    EXPECT_FALSE(editor()->detailsLine()->isVisible());
}

TEST_F(ApiPlaygroundResponseTest, TheCancelLinkEndsTheSend) {
    server.route("/never", {.neverAnswer = true});
    for (const bool dark : {true, false}) {
        enter(dark);
        typeUrl(QStringLiteral("/never"));
        const auto before = server.requests().size();
        testing::internal::CaptureStdout();
        QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
        ASSERT_TRUE(test_support::waitUntil([&] { return server.requests().size() > before; }));
        ui_test::settle();
        shoot(dark ? "api_playground_cancel_dark" : "api_playground_cancel_light");
        QTest::mouseClick(editor()->responseWidget()->cancelLink(), Qt::LeftButton);
        ui_test::settle();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(editor()->sendButton()->isEnabled());
        EXPECT_EQ(statusMessage(), "Request cancelled");
        EXPECT_TRUE(test_support::waitUntil([&] { return server.openConnections() == 0; }));
    }
}

TEST_F(ApiPlaygroundResponseTest, ClosingATabWhileItsSendRunsIsSafe) {
    server.route("/slow", {.body = R"({"late":1})", .delayMs = 300});
    enter(true);
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    typeUrl(QStringLiteral("/slow"));
    ApiToolController& controller = editor()->controller();
    testing::internal::CaptureStdout();
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    clickClose(headerOf(selectedId()));
    ASSERT_TRUE(waitForHeaders(1));
    // The send ends on its own, on a controller whose editor is gone.
    ASSERT_TRUE(test_support::waitUntil([&] { return !controller.state().requestState(); }, 5000));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(controller.state().response(), R"({"late":1})");
    EXPECT_EQ(statusMessage(), "OK");
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->sendButton()->isEnabled());
}

// ---- The response in the Data Class Generator

class ResponseToClassesTest : public ApiPlaygroundResponseTest {
  protected:
    DataClassGeneratorTool* generator() const {
        return qobject_cast<DataClassGeneratorTool*>(app->toolView()->currentView());
    }

    // Presses the button and waits for the generator's highlighted classes.
    void pressClasses() {
        testing::internal::CaptureStdout();
        QTest::mouseClick(editor()->classesButton(), Qt::LeftButton);
        ui_test::settle();
        ASSERT_NE(generator(), nullptr);
        test_support::waitUntil([&] { return !generator()->outputField()->codeView()->isBusy(); },
                                10000);
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(ResponseToClassesTest, ShowsTheGeneratorWithTheResponseAndItsClasses) {
    const QByteArray user = R"({"user":{"name":"Ada","age":36},"tags":["a","b"]})";
    server.route("/user", {.body = user});
    for (const bool dark : {true, false}) {
        enter(dark);
        sendAndWait(QStringLiteral("/user"));
        ASSERT_TRUE(editor()->classesButton()->isVisible());
        ASSERT_TRUE(editor()->classesButton()->isEnabled());
        pressClasses();
        // The input is the response pretty-printed, as the response view shows it.
        const QString pretty = prettyJsonObjectText(QString::fromUtf8(user));
        EXPECT_EQ(generator()->inputField()->codeView()->text(), pretty);
        EXPECT_EQ(container.read(optionIndexProvider), 1);
        EXPECT_TRUE(entry(1)->isMarkedSelected());
        EXPECT_FALSE(entry(0)->isMarkedSelected());
        const QString shown = generator()->outputField()->codeView()->text();
        EXPECT_EQ(shown, generator()->result());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("class QuorvaneClass {")))
            << shown.toStdString();
        for (const char* part : {"QuorvaneClassUser? user;", "List<String>? tags;",
                                 "class QuorvaneClassUser {", "String? name;", "int? age;"}) {
            EXPECT_TRUE(shown.contains(QString::fromLatin1(part))) << part;
        }
        shoot(dark ? "response_to_classes_dark" : "response_to_classes_light");
    }
}

// Pretty, a large response's lines would make the generator's editor many
// times its size: it goes across as the compact text it is.
TEST_F(ResponseToClassesTest, ALargeResponseGoesAcrossCompact) {
    QByteArray large = R"({"items":[)";
    while (large.size() <= ApiPlaygroundTool::kPrettyClassesInputMaxChars) {
        large += R"({"id":1,"name":"a name"},)";
    }
    large += R"({"id":2,"tag":"x"}]})";
    server.route("/large", {.body = large});
    enter(false);
    sendAndWait(QStringLiteral("/large"));
    ASSERT_TRUE(editor()->classesButton()->isEnabled());
    pressClasses();
    EXPECT_EQ(generator()->inputField()->codeView()->text(), QString::fromUtf8(large));
    // A sample this large is generated on a worker: its classes come later.
    ASSERT_TRUE(test_support::waitUntil([&] { return !generator()->result().isEmpty(); }, 20000));
    for (const char* part : {"List<QuorvaneClassItems>? items;", "String? tag;", "int? id;"}) {
        EXPECT_TRUE(generator()->result().contains(QString::fromLatin1(part))) << part;
    }
}

TEST_F(ResponseToClassesTest, ArraysGoAcrossTextsDoNot) {
    server.route("/list", {.body = R"([{"id":1},{"id":2,"name":"b"}])"});
    server.route("/text", {.contentType = "text/plain", .body = "plain"});
    enter(true);
    sendAndWait(QStringLiteral("/text"));
    EXPECT_TRUE(editor()->classesButton()->isVisible());
    EXPECT_FALSE(editor()->classesButton()->isEnabled());
    sendAndWait(QStringLiteral("/list"));
    ASSERT_TRUE(editor()->classesButton()->isEnabled());
    // The response view shows only objects; the generator takes the array.
    EXPECT_EQ(editor()->responseWidget()->codeView()->text(), "");
    pressClasses();
    EXPECT_EQ(generator()->inputField()->codeView()->text(),
              "[\n  {\n    \"id\": 1\n  },\n  {\n    \"id\": 2,\n    \"name\": \"b\"\n  }\n]");
    EXPECT_TRUE(generator()->result().contains(QStringLiteral("String? name;")));
}

// Two tabs, one with a response large enough to be shown row by row: each
// tab shows its own response when selected, the large one at once again,
// and its failure after it shows the failure's own body. The playground left
// for another tool and entered again shows it at once as well.
TEST_F(ApiPlaygroundResponseTest, EachTabShowsItsOwnResponseALargeOneAtOnceAgain) {
    QByteArray large = R"({"large":[)";
    while (large.size() < ResponseWidget::kRowsFromBytes + 1000) {
        large += R"({"id":12345,"name":"row","tags":["a","b"]},)";
    }
    large += "{}]}";
    const QString largePretty = prettyJsonObjectText(QString::fromUtf8(large));
    server.route("/large", {.body = large});
    server.route("/small", {.body = R"({"small":true})"});
    server.route("/gone", {.status = 404, .body = R"({"error":"gone"})"});
    enter(false);
    const std::int64_t first = *editor()->content()->tool().id();
    sendAndWait(QStringLiteral("/large"));
    EXPECT_NE(editor()->responseWidget()->codeView()->rowView(), nullptr);
    EXPECT_EQ(editor()->responseWidget()->codeView()->text(), largePretty);
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    ui_test::settle();
    sendAndWait(QStringLiteral("/small"));
    const std::int64_t second = *editor()->content()->tool().id();
    ASSERT_NE(first, second);
    auto shown = [&] { return editor()->responseWidget()->codeView()->text(); };
    EXPECT_EQ(shown(), QStringLiteral("{\n  \"small\": true\n}"));
    for (int round = 0; round < 2; ++round) {
        clickTab(headerOf(first));
        // Shown at once: its rows were worked out when it came.
        EXPECT_FALSE(editor()->responseWidget()->isPrinting()) << round;
        EXPECT_EQ(shown(), largePretty) << round;
        clickTab(headerOf(second));
        test_support::waitUntil([&] { return !editor()->responseWidget()->isPrinting(); });
        EXPECT_EQ(shown(), QStringLiteral("{\n  \"small\": true\n}")) << round;
    }
    clickTab(headerOf(first));
    open(4);
    open(0);
    ASSERT_TRUE(test_support::waitUntil([&] { return editor() != nullptr; }));
    ui_test::settle();
    EXPECT_EQ(editor()->content()->tool().id(), first);
    EXPECT_FALSE(editor()->responseWidget()->isPrinting());
    EXPECT_EQ(shown(), largePretty);
    shoot("api_playground_large_response_rows_light");
    sendAndWait(QStringLiteral("/gone"));
    EXPECT_EQ(editor()->responseWidget()->codeView()->rowView(), nullptr);
    EXPECT_EQ(shown(), QStringLiteral("{\n  \"error\": \"gone\"\n}"));
    EXPECT_TRUE(editor()->detailsLine()->text().startsWith(QStringLiteral("404")));
}

}  // namespace
