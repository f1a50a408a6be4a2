// A send with `{{name}}` variables: the active environment's values reach
// the server, an unknown name keeps the request from going out, and secret
// values never reach the debug output.
#include <gtest/gtest.h>

#include "await_task.h"
#include "fake_keyring.h"
#include "qt_printers.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "tools/api_playground/state/environment_providers.h"

namespace {

// The secret value of environment A's token; tests look for it in what the server received and
// check that it is absent from stdout and the status bar.
const QString kToken = QStringLiteral("sk-live-4c1d9e77");

// Sets up two servers and two environments whose base points at one server each, so the server a
// request reaches shows which environment filled in its variables.
class EnvironmentSendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(serverA.start());
        ASSERT_TRUE(serverB.start());
        // Both servers get the same routes, so /echo and /fails behave alike whichever environment
        // is active.
        for (TestHttpServer* server : {&serverA, &serverB}) {
            server->route("/echo", {.echo = true});
            server->route("/fails", {.status = 500, .body = "{}"});
        }
        // No keyring: the secrets go to the test's own store.
        keyring->running = false;
        // The fake keyring is set before the save, so secret entries land in the shared `keyring`
        // entries, which a second container can read again later.
        container.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        Environments set;
        // Ids start empty and are given by the save; only token has its third field set to true,
        // and the path variable lives in the globals that every environment shares.
        set.environments = {
            {std::nullopt,
             QStringLiteral("A"),
             {{QStringLiteral("base"), serverA.url(QString()), false},
              {QStringLiteral("token"), kToken, true}}},
            {std::nullopt,
             QStringLiteral("B"),
             {{QStringLiteral("base"), serverB.url(QString()), false}}},
        };
        set.globals = {{QStringLiteral("path"), QStringLiteral("echo"), false}};
        test_support::await(environments().save(set));
        // The ids are read back from the saved state because the entries went in without them.
        idA = *environments().current().environments.environments[0].id;
        idB = *environments().current().environments.environments[1].id;
    }

    EnvironmentsController& environments() { return container.notifier(environmentsProvider); }

    ApiToolController& controllerFor(RequestType type) {
        // The id is the request type plus one, so each type gets its own tool and controller, and
        // a later call with the same type reaches the controller that did the send.
        const ApiTool tool(static_cast<std::int64_t>(type) + 1, QStringLiteral("New"),
                           QStringLiteral("url"), 0, QString(), type, QStringLiteral("response"));
        return container.notifier(apiControllerProvider(tool));
    }

    // Sends as the Send button does; returns what the send printed.
    std::string send(RequestType type, const QString& url, const RequestHeaders& rows = {},
                     const QString& body = {}) {
        // Capture spans the whole awaited send, so anything the send prints is returned; an empty
        // string means nothing was printed.
        testing::internal::CaptureStdout();
        test_support::await(
            sendRequestWithHeaders(container, controllerFor(type), url, body, rows));
        return testing::internal::GetCapturedStdout();
    }

    QString statusMessage() { return container.read(statusBarController).message(); }

    TestHttpServer serverA;
    TestHttpServer serverB;
    std::shared_ptr<FakeKeyring::Entries> keyring = std::make_shared<FakeKeyring::Entries>();
    provider::ProviderContainer container;
    std::int64_t idA = 0;
    std::int64_t idB = 0;
};

TEST_F(EnvironmentSendTest, TheActiveEnvironmentChoosesTheServer) {
    const RequestHeaders rows = {{QStringLiteral("X-Env"), QStringLiteral("{{base}}"), true}};
    // The order A, B, A makes each send follow the current choice rather than the first one, and
    // ending on A is why the next run expects idA.
    for (const std::int64_t active : {idA, idB, idA}) {
        environments().setActive(active);
        TestHttpServer& expected = active == idA ? serverA : serverB;
        TestHttpServer& other = active == idA ? serverB : serverA;
        // Counts are taken before each send because requests pile up over the loop; the other
        // server's count must not change.
        const qsizetype before = expected.requests().size();
        const qsizetype otherBefore = other.requests().size();
        send(RequestType::post, QStringLiteral("{{base}}/{{path}}"), rows,
             QStringLiteral("{\"from\": \"{{base}}\"}"));
        ASSERT_EQ(expected.requests().size(), before + 1);
        EXPECT_EQ(other.requests().size(), otherBefore);
        const ReceivedRequest& received = expected.requests().last();
        EXPECT_EQ(received.path, "/echo");
        // Header names are looked up in lower case, so "X-Env" is read as "x-env".
        EXPECT_EQ(received.headers.value("x-env"), expected.url(QString()).toUtf8());
        EXPECT_EQ(received.body, "{\"from\": \"" + expected.url(QString()).toUtf8() + "\"}");
        EXPECT_EQ(statusMessage(), "OK");
    }
    // The choice is kept: a controller made anew (the next run) starts with it.
    provider::ProviderContainer nextRun;
    // A fresh container stands for the next run; it gets the same keyring entries so the saved
    // environments load as before.
    nextRun.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
    test_support::await(nextRun.notifier(environmentsProvider).ensureLoaded());
    EXPECT_EQ(nextRun.read(environmentsProvider).activeId, idA);
}

TEST_F(EnvironmentSendTest, AnUnknownVariableKeepsTheRequestFromGoingOutAndIsNamed) {
    environments().setActive(idB);
    const RequestHeaders rows = {
        {QStringLiteral("Authorization"), QStringLiteral("{{token}}"), true},
        {QStringLiteral("X-Off"), QStringLiteral("{{unused}}"), false}};
    // Unknown names are listed once each, in order of first appearance: version in the URL comes
    // before token in a header, although version also appears in the body.
    const std::string printed =
        send(RequestType::post, QStringLiteral("{{base}}/{{path}}?v={{version}}"), rows,
             QStringLiteral("{{version}}"));
    EXPECT_TRUE(serverA.requests().isEmpty());
    EXPECT_TRUE(serverB.requests().isEmpty());
    // token is A's alone; version is nowhere; the disabled row does not count.
    EXPECT_EQ(statusMessage(),
              "Not sent: no value for {{version}}, {{token}} in the active environment or the "
              "globals");
    // A refused send leaves the status bar in error and starts no request state on the controller.
    EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::error);
    EXPECT_FALSE(controllerFor(RequestType::post).state().requestState());
    EXPECT_EQ(printed, "");

    // With none active, the globals alone: base is unknown.
    environments().setActive(std::nullopt);
    send(RequestType::get, QStringLiteral("{{base}}/{{path}}"));
    EXPECT_EQ(statusMessage(),
              "Not sent: no value for {{base}} in the active environment or the globals");
    EXPECT_TRUE(serverA.requests().isEmpty());
    EXPECT_TRUE(serverB.requests().isEmpty());
}

TEST_F(EnvironmentSendTest, SecretValuesReachTheServerButNeverTheDebugOutput) {
    environments().setActive(idA);
    const RequestHeaders rows = {
        {QStringLiteral("Authorization"), QStringLiteral("Bearer {{token}}"), true}};
    struct Case {
        const char* name;
        RequestType type;
        QString url;
    };
    // The /fails route answers 500, so the error path must also keep the token out of what is
    // printed.
    const Case cases[] = {
        {"a GET, whose URL is printed", RequestType::get,
         QStringLiteral("{{base}}/echo?key={{token}}")},
        {"a POST", RequestType::post, QStringLiteral("{{base}}/echo?key={{token}}")},
        {"a failed GET", RequestType::get, QStringLiteral("{{base}}/fails?key={{token}}")},
    };
    for (const Case& c : cases) {
        const std::string printed =
            send(c.type, c.url, rows, QStringLiteral("{\"t\": \"{{token}}\"}"));
        ASSERT_FALSE(serverA.requests().isEmpty()) << c.name;
        const ReceivedRequest& received = serverA.requests().last();
        EXPECT_EQ(received.headers.value("authorization"), "Bearer " + kToken.toUtf8()) << c.name;
        // The path includes the query string, where the expanded token must appear.
        EXPECT_TRUE(received.path.contains(kToken.toUtf8())) << c.name;
        EXPECT_EQ(printed.find(kToken.toStdString()), std::string::npos) << c.name << printed;
        EXPECT_FALSE(statusMessage().contains(kToken)) << c.name;
    }
    // What the GET printed is the URL as typed.
    const std::string printed =
        send(RequestType::get, QStringLiteral("{{base}}/echo?key={{token}}"));
    // The printed URL still holds the variables as typed, so the token never reaches the debug
    // output.
    EXPECT_NE(printed.find("Url from textController{{base}}/echo?key={{token}}"), std::string::npos)
        << printed;
}

}  // namespace
