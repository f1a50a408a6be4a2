/*
 * Tests pasting into the API playground's URL field and the "Copy as Dart" button. A pasted curl
 * command fills the selected tab's method, URL, headers and body and stores them, a line that
 * cannot be parsed goes in as plain text with the reason on the status bar, and other text pastes
 * as before. The copied Dart code is checked for formatting, for the rows it leaves out, and
 * against what a local echo server received from the app's own send. The fixture opens the
 * playground in SetUp and records the selected tab's id, which the helpers use to read stored
 * state back through the local database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

#include "codeview/code_view.h"
#include "dartfmt/dart_formatter.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_headers_section.h"
#include "tools/api_playground/editor/request_row.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "widgets/flat_button.h"
#include "widgets/material_check_box.h"

namespace {

class ApiPlaygroundPasteTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    // Opens tool 0 and waits for one tab header before recording the selected id in tab. A fatal
    // assertion here stops the test before its body runs, so no test reads an unset tab.
    void SetUp() override {
        show(true, 4);
        open(0);
        ASSERT_TRUE(waitForHeaders(1));
        tab = selectedId();
    }

    // Pastes with the paste keys into the URL field, as the user does.
    void paste(const QString& text) {
        // The text goes through the system clipboard and the paste key sequence, so the URL
        // field's own paste handling decides between a curl command and plain text.
        QGuiApplication::clipboard()->setText(text);
        UrlInput* field = editor()->urlInput();
        field->setFocus();
        // Output printed while the paste is handled is captured and thrown away so it stays out of
        // the test log; settle lets queued events finish before the caller asserts.
        testing::internal::CaptureStdout();
        QTest::keySequence(field, QKeySequence::Paste);
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }

    QString statusMessage() { return container.read(statusBarController).message(); }
    QString shownBody() { return editor()->requestBody()->codeView()->text(); }

    ApiTool storedTab() {
        // Pending body writes are flushed first; without this the stored body could still be the
        // one from before the paste.
        container.read(localDbProvider).flushBodyWrites();
        ui_test::settle();
        for (const ApiTool& t : ui_test::storedTabs(container)) {
            if (t.id() == tab) {
                return t;
            }
        }
        // A non-fatal failure, so the test goes on and compares against a fresh tab's values.
        ADD_FAILURE() << "the tab is not stored";
        return ApiTool::newTab();
    }
    RequestHeaders storedRows() {
        // Blocks until the asynchronous read of this tab's header rows completes.
        return test_support::await(container.read(localDbProvider).getRequestHeaders(tab));
    }

    std::int64_t tab = 0;
};

// The line-continuation backslashes must be joined and the shell quotes removed. Inside the double
// quotes, \" stands for a quote, giving it's "quoted". --compressed is the one flag reported as
// ignored.
TEST_F(ApiPlaygroundPasteTest, ACurlCommandFillsAndStoresTheTab) {
    // As a browser's "Copy as cURL" gives it: continuations, quotes, a flag
    // the tab cannot take.
    const QString line = QStringLiteral(
        "curl 'https://api.example.com/v1/items?id=7' \\\n"
        "  -X PATCH \\\n"
        "  -H 'Authorization: Bearer abc' \\\n"
        "  -H \"X-Note: it's \\\"quoted\\\"\" \\\n"
        "  --data-raw '{\"name\":\"Ann\"}' \\\n"
        "  --compressed");
    paste(line);
    EXPECT_EQ(editor()->urlInput()->text(), "https://api.example.com/v1/items?id=7");
    EXPECT_EQ(editor()->methodSelector()->currentText(), "PATCH");
    EXPECT_EQ(editor()->controller().state().requestType(), RequestType::patch);
    ASSERT_TRUE(editor()->requestBody()->isVisible());
    EXPECT_EQ(shownBody(), "{\"name\":\"Ann\"}");
    // Every row a paste makes carries true as its third field.
    const RequestHeaders headers = {{"Authorization", "Bearer abc", true},
                                    {"X-Note", "it's \"quoted\"", true}};
    EXPECT_EQ(editor()->headersSection()->rows(), headers);
    EXPECT_TRUE(editor()->sections()->isOpen(RequestSection::headers));
    // Header rows were added, so the headers section is opened to show them.
    EXPECT_EQ(statusMessage(), "Filled from the curl command; ignored: --compressed");

    const ApiTool stored = storedTab();
    EXPECT_EQ(stored.type(), RequestType::patch);
    EXPECT_EQ(stored.reqestBody(), "{\"name\":\"Ann\"}");
    EXPECT_EQ(storedRows(), headers);
}

// With -d and no -X the method is POST. TRACE is not among the offered methods, so the tab falls
// back to POST and the status bar names the method it dropped.
TEST_F(ApiPlaygroundPasteTest, DataWithoutAMethodIsAPostAndAnUnofferedMethodIsNamed) {
    paste(QStringLiteral("curl -H 'Accept: text/plain' -d 'a=1' http://127.0.0.1:9/form"));
    EXPECT_EQ(editor()->controller().state().requestType(), RequestType::post);
    EXPECT_EQ(shownBody(), "a=1");
    // "OK" means the command had nothing that had to be reported as ignored.
    EXPECT_EQ(statusMessage(), "OK");  // nothing was left behind

    paste(QStringLiteral("curl -X TRACE --json '{\"a\":1}' http://127.0.0.1:9/trace"));
    EXPECT_EQ(editor()->urlInput()->text(), "http://127.0.0.1:9/trace");
    EXPECT_EQ(editor()->controller().state().requestType(), RequestType::post);
    EXPECT_EQ(statusMessage(),
              "Filled from the curl command; ignored: the method TRACE (sent as POST)");
    // The rows of the earlier command are replaced, not added to.
    EXPECT_EQ(editor()->headersSection()->rows(),
              (RequestHeaders{{"Content-Type", "application/json", true},
                              {"Accept", "application/json", true}}));
}

// -I is read as HEAD, and each of the three methods is kept without any message.
TEST_F(ApiPlaygroundPasteTest, PutHeadAndOptionsAreKept) {
    const std::pair<QString, RequestType> commands[] = {
        {QStringLiteral("curl -X PUT --json '{\"a\":1}' http://127.0.0.1:9/put"), RequestType::put},
        {QStringLiteral("curl -I http://127.0.0.1:9/head"), RequestType::head},
        {QStringLiteral("curl -X OPTIONS http://127.0.0.1:9/options"), RequestType::options},
    };
    for (const auto& [command, method] : commands) {
        paste(command);
        EXPECT_EQ(editor()->controller().state().requestType(), method) << command.toStdString();
        EXPECT_EQ(statusMessage(), "OK") << command.toStdString();
    }
}

TEST_F(ApiPlaygroundPasteTest, ALineThatCannotBeReadIsPastedAsTextAndSaysWhy) {
    // The quote opened before https closes before A, and the last quote is never closed, so the
    // line cannot be split into words.
    const QString broken = QStringLiteral("curl 'https://api.example.com/x -H 'A: b'");
    paste(broken);
    // The whole line lands in the URL field unchanged. The method stays GET, and no rows are shown
    // or stored.
    EXPECT_EQ(editor()->urlInput()->text(), broken);
    EXPECT_TRUE(statusMessage().startsWith("The curl command cannot be read: "))
        << statusMessage().toStdString();
    EXPECT_EQ(editor()->controller().state().requestType(), RequestType::get);
    EXPECT_TRUE(editor()->headersSection()->rows().isEmpty());
    EXPECT_TRUE(storedRows().isEmpty());
}

TEST_F(ApiPlaygroundPasteTest, AUrlIsPastedAsBefore) {
    editor()->urlInput()->setText(QStringLiteral("https://"));
    editor()->urlInput()->setCursorPosition(8);
    paste(QStringLiteral("example.com/curl x"));
    EXPECT_EQ(editor()->urlInput()->text(), "https://example.com/curl x");
    EXPECT_EQ(editor()->content()->url(), "https://example.com/curl x");
    EXPECT_EQ(statusMessage(), "OK");
    EXPECT_EQ(editor()->controller().state().requestType(), RequestType::get);
}

TEST_F(ApiPlaygroundPasteTest, CopyAsDartPutsTheRequestOnTheClipboard) {
    // '\'' is the shell idiom for an apostrophe inside single quotes, so the body is {"a":"it's"}.
    paste(
        QStringLiteral("curl -X POST 'https://x.io/a?q=$id' -H 'Authorization: Bearer t' "
                       "-H 'X-Off: 1' -d '{\"a\":\"it'\\''s\"}'"));
    // Row 1 is X-Off, the second -H. Clicking its mark changes that row so the copied code leaves
    // the header out.
    QTest::mouseClick(editor()->headersSection()->rowWidgets()[1]->mark(), Qt::LeftButton);
    ui_test::settle();
    // The clipboard is cleared so the checks read only what the button wrote.
    QGuiApplication::clipboard()->clear();
    const StatusBarState before = container.read(statusBarController);
    FlatButton* button = editor()->sections()->copyAsDartButton();
    QTest::mouseClick(button, Qt::LeftButton);
    ui_test::settle();

    const std::string code = QGuiApplication::clipboard()->text().toStdString();
    // Formatting the copied code again must succeed and give the same text, which proves the
    // button copies already formatted Dart.
    const dartfmt::FormatResult again = dartfmt::formatCompilationUnit(code);
    ASSERT_TRUE(again.ok) << again.error.toString() << "\n" << code;
    EXPECT_EQ(again.text, code);
    EXPECT_NE(code.find("import 'package:http/http.dart' as http;"), std::string::npos);
    EXPECT_NE(code.find("await http.post("), std::string::npos) << code;
    // The $ is escaped as \$ because it starts an interpolation in a Dart string.
    EXPECT_NE(code.find("Uri.parse('https://x.io/a?q=\\$id')"), std::string::npos) << code;
    EXPECT_NE(code.find("'Authorization': 'Bearer t'"), std::string::npos) << code;
    EXPECT_EQ(code.find("X-Off"), std::string::npos) << code;
    // The apostrophe is escaped as \' inside the single-quoted Dart string.
    EXPECT_NE(code.find("body: utf8.encode('{\"a\":\"it\\'s\"}')"), std::string::npos) << code;

    // A success is told on the button, for a moment; the status bar stays as it was.
    EXPECT_EQ(button->text(), "Copied");
    EXPECT_EQ(statusMessage(), before.message());
    EXPECT_EQ(container.read(statusBarController).status(), before.status());
    // The button's label goes back to "Copy as Dart" by itself, and the status bar is still
    // unchanged afterwards.
    EXPECT_TRUE(test_support::waitUntil([&] { return button->text() == "Copy as Dart"; }));
    EXPECT_EQ(statusMessage(), before.message());
}

TEST_F(ApiPlaygroundPasteTest, CopyAsDartNamesTheRowsLeftOutAsAnError) {
    // Content-Length cannot be sent by the generated code. It is left out, yet the rest is still
    // copied.
    paste(QStringLiteral("curl https://x.io -H 'Content-Length: 5' -H 'Accept: */*'"));
    QGuiApplication::clipboard()->clear();
    FlatButton* button = editor()->sections()->copyAsDartButton();
    QTest::mouseClick(button, Qt::LeftButton);
    ui_test::settle();

    const QString code = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(code.contains(QStringLiteral("'Accept': '*/*'"))) << code.toStdString();
    EXPECT_FALSE(code.contains(QStringLiteral("Content-Length"))) << code.toStdString();
    EXPECT_EQ(button->text(), "Copied");
    // Leaving something out is an error on the status bar even though the copy happened, and the
    // message names the dropped header.
    EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::error);
    EXPECT_TRUE(statusMessage().startsWith(
        "Copied the request as Dart code, leaving out what cannot be sent: "))
        << statusMessage().toStdString();
    EXPECT_TRUE(statusMessage().contains("Content-Length")) << statusMessage().toStdString();
}

TEST_F(ApiPlaygroundPasteTest, CopyAsDartWithoutAUrlCopiesNothingAndSaysWhy) {
    // The clipboard is preset so the test can prove it was not overwritten. A fresh tab has no
    // URL, so the button label never changes.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    FlatButton* button = editor()->sections()->copyAsDartButton();
    QTest::mouseClick(button, Qt::LeftButton);
    ui_test::settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(button->text(), "Copy as Dart");
    EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::error);
    EXPECT_EQ(statusMessage(), "Nothing copied: the request has no URL");
}

// The copied program must send what the app sends. Both are checked against
// what a local server received from the app's own send: the method, every
// header the request itself carries (not the HTTP client's transport
// headers), and the body.
TEST_F(ApiPlaygroundPasteTest, CopiedCodeSendsWhatTheAppSends) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    // The echo route records each request, so its method, headers and body can be compared with
    // the copied code.
    server.route("/echo", {.echo = true});
    const QString url = server.url(QStringLiteral("/echo"));
    struct Case {
        const char* name;
        QString curl;
        const char* function;
    };
    // The cases cover a body with a default type, a body with its own Content-Type, no body, and
    // two header names that differ only in case.
    const Case cases[] = {
        {"post with a body", "curl -X POST '" + url + "' -H 'X-Key: k1' -d '{\"a\":1}'", "post"},
        {"patch with its own type",
         "curl -X PATCH '" + url + "' -H 'Content-Type: application/vnd.api+json' -d '[1]'",
         "patch"},
        {"delete without a body", "curl -X DELETE '" + url + "' -H 'Accept: */*'", "delete"},
        {"get", "curl '" + url + "' -H 'X-A: 1' -H 'x-a: 2'", "get"},
    };
    // Added by the HTTP client on the wire, not by the request.
    const QSet<QByteArray> transport = {
        "host", "connection", "user-agent", "accept-encoding", "accept-language", "content-length"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paste(c.curl);
        // The count before sending lets the wait below see exactly the new request.
        const auto before = server.requests().size();
        testing::internal::CaptureStdout();
        editor()->sendButton()->click();
        ASSERT_TRUE(test_support::waitUntil([&] { return server.requests().size() > before; }));
        // The send must end before the copy, so the copy describes a finished request; this wait
        // is not asserted.
        test_support::waitUntil([&] { return !editor()->controller().state().requestState(); });
        testing::internal::GetCapturedStdout();
        const ReceivedRequest received = server.requests().last();

        QTest::mouseClick(editor()->sections()->copyAsDartButton(), Qt::LeftButton);
        ui_test::settle();
        const QString code = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(code.contains(QStringLiteral("await http.") + c.function + u'('))
            << code.toStdString();
        EXPECT_EQ(received.method, QByteArray(c.function).toUpper());
        // For every header the request itself carried, a map entry with the received value must
        // exist in the code. Its name, lowercased, must equal the received key.
        for (auto it = received.headers.cbegin(); it != received.headers.cend(); ++it) {
            if (transport.contains(it.key())) {
                continue;
            }
            // The header's entry in the map, its name as the code writes it.
            const QRegularExpression entry(
                QStringLiteral("'([^']+)': '%1'")
                    .arg(QRegularExpression::escape(QString::fromUtf8(it.value()))));
            const QRegularExpressionMatch found = entry.match(code);
            ASSERT_TRUE(found.hasMatch()) << it.key().toStdString() << "\n" << code.toStdString();
            EXPECT_EQ(found.captured(1).toLower().toUtf8(), it.key());
        }
        // An empty received body means the code must pass no body: argument at all. Otherwise the
        // code must encode exactly the bytes the server got.
        if (received.body.isEmpty()) {
            EXPECT_FALSE(code.contains(QStringLiteral("body:"))) << code.toStdString();
        } else {
            EXPECT_TRUE(code.contains(QStringLiteral("body: utf8.encode('") +
                                      QString::fromUtf8(received.body) + QStringLiteral("')")))
                << code.toStdString();
        }
    }
}

// A command with `headers` -H options named, ..., and `tail` after them.
QString curlWithHeaders(qsizetype headers, const QString& tail) {
    QString line = QStringLiteral("curl https://api.example.com/items");
    for (qsizetype i = 0; i < headers; ++i) {
        line += QStringLiteral(" -H 'X-%1: v%1'").arg(i);
    }
    return line + tail;
}

// Builds the rows that the first count headers of curlWithHeaders produce: firstHeaders(2) gives
// X-0/v0 and X-1/v1, each with true.
RequestHeaders firstHeaders(qsizetype count) {
    RequestHeaders rows;
    for (qsizetype i = 0; i < count; ++i) {
        rows << RequestHeader{QStringLiteral("X-%1").arg(i), QStringLiteral("v%1").arg(i), true};
    }
    return rows;
}

struct ManyHeadersCase {
    const char* name;
    qsizetype headers;
    const char16_t* tail;     // after the -H options
    // Checked through its first character, so an empty literal means the status bar must keep its
    // previous message.
    const char16_t* message;  // on the status bar; "" for the message it had before
};

class ManyPastedHeadersTest : public ApiPlaygroundPasteTest,
                              public testing::WithParamInterface<ManyHeadersCase> {};

TEST_P(ManyPastedHeadersTest, RowsStopAtTheCapAndTheBarSaysHowManyWereLeftOut) {
    const ManyHeadersCase& c = GetParam();
    const QString before = statusMessage();
    paste(curlWithHeaders(c.headers, QString::fromUtf16(c.tail)));
    // With 1000 headers this gives kMaxPastedHeaderRows, which the expected messages below put at
    // 200.
    const qsizetype kept = std::min(c.headers, kMaxPastedHeaderRows);

    EXPECT_EQ(editor()->urlInput()->text(), "https://api.example.com/items");
    RequestHeadersSection* section = editor()->headersSection();
    EXPECT_EQ(section->rows(), firstHeaders(kept));
    // The section always shows one extra, empty row after the pasted ones.
    EXPECT_EQ(section->rowWidgets().size(), kept + 1);  // and the empty one to type into
    EXPECT_TRUE(editor()->sections()->isOpen(RequestSection::headers));
    EXPECT_EQ(statusMessage(), c.message[0] == 0 ? before : QString::fromUtf16(c.message));
    EXPECT_EQ(storedRows(), firstHeaders(kept));
    // Only the PastTheCap case is captured, since it is over the cap with no tail.
    if (c.headers > kMaxPastedHeaderRows && c.tail[0] == 0) {
        saveScreenshot(*app, QStringLiteral("api_playground_curl_paste_capped"));
    }
}

// The three cases are exactly at the cap, far past it, and one past it combined with an ignored
// flag. The last shows how the two messages are joined.
INSTANTIATE_TEST_SUITE_P(
    Commands, ManyPastedHeadersTest,
    testing::Values(ManyHeadersCase{"AtTheCap", kMaxPastedHeaderRows, u"", u""},
                    ManyHeadersCase{"PastTheCap", 1000, u"",
                                    u"Pasted 200 of 1000 headers; the rest were left out"},
                    ManyHeadersCase{"PastTheCapWithAnIgnoredFlag", kMaxPastedHeaderRows + 1,
                                    u" --compressed",
                                    u"Pasted 200 of 201 headers; the rest were left out; ignored: "
                                    u"--compressed"}),
    [](const testing::TestParamInfo<ManyHeadersCase>& info) {
        // Each case's name becomes the suffix of the generated test's name.
        return std::string(info.param.name);
    });

}  // namespace
