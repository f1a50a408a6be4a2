/*
 * Checks the response details a controller keeps after each send: status, body size, headers and
 * elapsed time. The answers come from a local test server whose routes script each reply, and the
 * summary line's wording is checked separately. The fixture starts the server in SetUp, and each
 * test registers its routes before sending. Every send is awaited, with its stdout captured and
 * thrown away.
 */
#include "tools/api_playground/http/response_details.h"

#include <gtest/gtest.h>

#include "await_task.h"
#include "qt_printers.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/state/api_playground_providers.h"

namespace {

// ---- The details of an answer, as the controller keeps them

class ResponseDetailsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Each test passes its own id, so each test builds its ApiTool with a different id.
    ApiToolController& controller(std::int64_t id) {
        return container.notifier(
            apiControllerProvider(ApiTool(id, QStringLiteral("New"), QStringLiteral("url"), 0, {},
                                          RequestType::get, QStringLiteral("response"))));
    }

    void send(ApiToolController& c, const QString& path) {
        testing::internal::CaptureStdout();
        test_support::await(c.sendRequest(server.url(path)), 30000);
        testing::internal::GetCapturedStdout();
    }

    // Scans the header pairs and returns the value of the first name equal to the given one,
    // ignoring case; it returns an empty array when no name matches.
    QByteArray header(const ResponseDetails& details, const QByteArray& name) {
        for (const auto& [key, value] : details.headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return {};
    }

    TestHttpServer server;
    provider::ProviderContainer container;
};

TEST_F(ResponseDetailsTest, StatusSizeAndHeadersOfEachAnswer) {
    // A 2 MB JSON body: one long string member.
    const QByteArray big = "{\"pad\":\"" + QByteArray(2 * 1024 * 1024, 'x') + "\"}";
    struct Case {
        const char* name;
        QByteArray path;
        ScriptedResponse answer;
        bool sendFails;
    };
    const Case cases[] = {
        {"ok", "/ok", {.body = R"({"a":1})"}, false},
        {"not found", "/missing", {.status = 404, .body = R"({"error":"no such thing"})"}, true},
        {"two megabytes", "/big", {.body = big}, false},
        {"text", "/text", {.contentType = "text/plain; charset=utf-8", .body = "h\xC3\xA9"}, false},
        {"server error", "/boom", {.status = 500, .contentType = "text/plain", .body = ""}, true},
    };
    // All routes are registered up front, then sent in order on one tab, so each case starts from
    // the state the previous case left.
    for (const Case& c : cases) {
        server.route(c.path, c.answer);
    }
    auto& tab = controller(1);
    for (const Case& c : cases) {
        send(tab, QString::fromLatin1(c.path));
        const ApiToolState& state = tab.state();
        ASSERT_TRUE(state.details().has_value()) << c.name;
        const ResponseDetails& details = *state.details();
        // Details are kept for the 404 and 500 answers too, with their scripted status; only the
        // status bar marks those sends as errors.
        EXPECT_EQ(details.statusCode, c.answer.status) << c.name;
        EXPECT_EQ(details.bodyBytes, c.answer.body.size()) << c.name;
        EXPECT_EQ(header(details, "content-type"), c.answer.contentType) << c.name;
        // Content-Length equals the body's byte count; for the big case that is 2 * 1024 * 1024
        // plus the 10 bytes of JSON around the padding.
        EXPECT_EQ(header(details, "content-length"), QByteArray::number(c.answer.body.size()))
            << c.name;
        EXPECT_GE(details.elapsedMs, 0) << c.name;
        EXPECT_TRUE(details.summaryLine().startsWith(QString::number(c.answer.status) + u' '))
            << c.name;
        EXPECT_EQ(container.read(statusBarController).status() == ToolStatus::error, c.sendFails)
            << c.name;
    }
    // The failed statuses kept the last successful response.
    EXPECT_EQ(tab.state().response(), "\"h\u00E9\"");
}

// A send that gets no answer at all leaves no details, unlike an error status, while the earlier
// response text stays in place.
TEST_F(ResponseDetailsTest, ASendWithoutAnAnswerClearsTheDetails) {
    server.route("/ok", {.body = R"({"a":1})"});
    auto& tab = controller(2);
    send(tab, QStringLiteral("/ok"));
    ASSERT_TRUE(tab.state().details().has_value());
    // Nothing listens on port 1.
    testing::internal::CaptureStdout();
    test_support::await(tab.sendRequest(QStringLiteral("http://127.0.0.1:1/x")));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(tab.state().details().has_value());
    EXPECT_EQ(tab.state().response(), R"({"a":1})");
}

TEST_F(ResponseDetailsTest, TheElapsedTimeCoversTheServersDelay) {
    server.route("/slow", {.body = "{}", .delayMs = 250});
    auto& tab = controller(3);
    send(tab, QStringLiteral("/slow"));
    ASSERT_TRUE(tab.state().details().has_value());
    // The measured time must include the route's 250 ms delay, so it cannot start after the answer
    // arrives.
    EXPECT_GE(tab.state().details()->elapsedMs, 250);
}

// ---- The line beside the heading

TEST(ResponseDetailsLine, ReadsAsStatusTimeAndSize) {
    struct Case {
        ResponseDetails details;
        const char* line;
    };
    // Worked numbers: 12697 / 1024 is about 12.40, giving "12.4 KB". Below 1024 the size is shown
    // in whole bytes. From 1000 ms the time is shown in seconds with two decimals, so 61234 ms
    // reads "61.23 s". Status 299 has no standard phrase, so only the number is shown.
    const Case cases[] = {
        {{200, QStringLiteral("OK"), 84, 12697, {}}, "200 OK · 84 ms · 12.4 KB"},
        // HTTP/2 sends no reason phrase: the standard one stands in.
        {{404, QString(), 7, 0, {}}, "404 Not Found · 7 ms · 0 B"},
        {{299, QString(), 0, 1023, {}}, "299 · 0 ms · 1023 B"},
        {{201, QStringLiteral("Made"), 999, 1024, {}}, "201 Made · 999 ms · 1.0 KB"},
        {{200, QStringLiteral("OK"), 1000, 2 * 1024 * 1024, {}}, "200 OK · 1.00 s · 2.0 MB"},
        // Just under a megabyte rounds up to the next unit, not to "1024.0 KB".
        {{200, QStringLiteral("OK"), 61234, 1024 * 1024 - 1, {}}, "200 OK · 61.23 s · 1.0 MB"},
        {{503, QString(), 12, qint64(3) << 30, {}}, "503 Service Unavailable · 12 ms · 3.0 GB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.details.summaryLine(), QString::fromUtf8(c.line));
    }
}

}  // namespace
