/*
 * Sends requests through the playground's send action to a local echo server and checks which
 * header rows arrive and what the status bar reports. The fixture starts the server and routes
 * /echo to echo in SetUp, so every send below finds it. Each test gets a controller from the
 * provider container, awaits the send to completion, then reads the request the server recorded
 * and the status bar message. The last test calls the repository directly to show the client
 * filters rows even without the send action.
 */
#include <gtest/gtest.h>

#include "await_task.h"
#include "qt_printers.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_request_actions.h"

namespace {

class RequestHeadersSentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.route("/echo", {.echo = true});
    }

    // The tool id is the request type's enum value plus one, so tools built for different methods
    // differ in id; for example, the type whose value is 0 gets id 1.
    ApiToolController& controllerFor(RequestType type) {
        const ApiTool tool(static_cast<std::int64_t>(type) + 1, QStringLiteral("New"),
                           QStringLiteral("url"), 0, QString(), type, QStringLiteral("response"));
        return container.notifier(apiControllerProvider(tool));
    }

    // Sends as the Send button does and returns what the server received.
    ReceivedRequest send(RequestType type, const RequestHeaders& rows, const QString& body = {},
                         const QString& path = QStringLiteral("/echo")) {
        // Counting recorded requests first lets a send that never reached the server return an
        // empty ReceivedRequest instead of an older request from an earlier send.
        const qsizetype before = server.requests().size();
        // Output written to stdout during the send is captured and thrown away, so only the test's
        // own output is shown.
        testing::internal::CaptureStdout();
        test_support::await(
            sendRequestWithHeaders(container, controllerFor(type), server.url(path), body, rows));
        testing::internal::GetCapturedStdout();
        return server.requests().size() > before ? server.requests().last() : ReceivedRequest{};
    }

    QString statusMessage() { return container.read(statusBarController).message(); }

    TestHttpServer server;
    provider::ProviderContainer container;
};

TEST_F(RequestHeadersSentTest, EnabledRowsReachTheServerForEveryMethod) {
    const RequestHeaders rows = {{"Authorization", "Bearer s3cr3t", true},
                                 {"X-Off", "never sent", false},
                                 {"Accept", "text/html", true},
                                 {"", "a value without a name", true},
                                 {"accept", "application/json", true},
                                 {"X-Name", QStringLiteral(u"J\u00fcrgen"), true}};
    // SCOPED_TRACE labels every failure in the loop with the method's text, since the same
    // expectations repeat for each request type.
    for (const RequestType type : kRequestTypes) {
        SCOPED_TRACE(requestTypeText(type).toStdString());
        const ReceivedRequest received = send(type, rows, QStringLiteral("{\"a\":1}"));
        EXPECT_EQ(received.method, requestTypeText(type).toLatin1());
        EXPECT_EQ(received.headers.value("authorization"), "Bearer s3cr3t");
        EXPECT_FALSE(received.headers.contains("x-off"));
        // The enabled rows "Accept" and "accept" arrive as one header joined with ", " in row
        // order, while the row with an empty name and the disabled row never reach the server.
        EXPECT_EQ(received.headers.value("accept"), "text/html, application/json");
        // A non-ASCII value is expected on the wire as its UTF-8 bytes.
        EXPECT_EQ(received.headers.value("x-name"), QStringLiteral(u"J\u00fcrgen").toUtf8());
        EXPECT_EQ(statusMessage(), "OK");
    }
}

TEST_F(RequestHeadersSentTest, AContentTypeRowReplacesTheJsonOne) {
    const QString body = QStringLiteral("a=1&b=2");
    // With no rows a POST body goes out as application/json; the enabled row below, spelled in
    // lower case, replaces that type.
    ReceivedRequest received = send(RequestType::post, {}, body);
    EXPECT_EQ(received.headers.value("content-type"), "application/json");
    received = send(RequestType::post,
                    {{"content-type", "application/x-www-form-urlencoded", true}}, body);
    EXPECT_EQ(received.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received.body, body.toUtf8());
    // A disabled one leaves the default in place.
    received = send(RequestType::patch, {{"Content-Type", "text/plain", false}}, body);
    EXPECT_EQ(received.headers.value("content-type"), "application/json");
}

TEST_F(RequestHeadersSentTest, RowsThatWouldBreakTheRequestAreNamedAndNotSent) {
    const RequestHeaders rows = {{"X-A", "1\r\nX-Injected: yes", true},
                                 {"Bad Name", "v", true},
                                 {"X-Good", "ok", true},
                                 {"X-Off", "2\r\nX-Also: no", false}};
    // Refused rows are named in the status message, but the request still goes out with the rows
    // that passed.
    const ReceivedRequest received = send(RequestType::get, rows);
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.headers.value("x-good"), "ok");
    for (const QByteArray name : {"x-a", "x-injected", "bad name", "x-off", "x-also"}) {
        EXPECT_FALSE(received.headers.contains(name)) << name.constData();
    }
    // Refusals are joined with "; " in row order; the disabled X-Off row is not named even though
    // its value holds a line break.
    EXPECT_EQ(statusMessage(),
              "Headers not sent: \"X-A\" has a line break or control character in its value; "
              "\"Bad Name\" is not a header name");

    // A failed send keeps its own message.
    server.route("/missing", {.status = 404});
    // Sent to a 404 route, the error message replaces the refusal message instead of being added
    // to it.
    send(RequestType::get, rows, {}, QStringLiteral("/missing"));
    EXPECT_EQ(statusMessage(), "Error requesting " + server.url(QStringLiteral("/missing")));
}

TEST_F(RequestHeadersSentTest, TheClientItselfNeverSendsABrokenRow) {
    // The repository is called directly, without the send action's row selection, and still drops
    // the broken row silently, sending the good one and getting a 200.
    ApiToolRepo repo;
    const HttpResponse response = test_support::await(
        repo.request(RequestType::delete_, server.url(QStringLiteral("/echo")), {},
                     {{"X-A", "1\nX-Injected: yes", true}, {"X-B", "2", true}}));
    EXPECT_EQ(response.statusCode(), 200);
    ASSERT_FALSE(server.requests().isEmpty());
    const ReceivedRequest& received = server.requests().last();
    EXPECT_FALSE(received.headers.contains("x-injected"));
    EXPECT_FALSE(received.headers.contains("x-a"));
    EXPECT_EQ(received.headers.value("x-b"), "2");
}

}  // namespace
