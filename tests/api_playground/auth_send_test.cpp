// A send with the tab's "Auth" setting: what each kind adds reaches the
// server, a header row of the same name goes out in its place and the
// status bar says so, variables in the auth's fields are filled in or stop
// the send, and no secret reaches the debug output.
#include <gtest/gtest.h>

#include "await_task.h"
#include "fake_keyring.h"
#include "qt_printers.h"
#include "request_auth_builders.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "tools/api_playground/state/environment_providers.h"

namespace {

using test_support::apiKey;
using test_support::basic;
using test_support::bearer;

const QString kAuthToken = QStringLiteral("sk-live-9e2b71c4");
const QString kPassword = QStringLiteral(u"p\u00e4ss:w0rd");

class AuthSendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.route("/echo", {.echo = true});
        server.route("/fails", {.status = 500, .body = "{}"});
        keyring->running = false;
        container.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        Environments set;
        set.environments = {{std::nullopt,
                             QStringLiteral("local"),
                             {{QStringLiteral("token"), kAuthToken, true},
                              {QStringLiteral("user"), QStringLiteral("alice"), false},
                              {QStringLiteral("password"), kPassword, true},
                              {QStringLiteral("keyName"), QStringLiteral("X-Api-Key"), false}}}};
        test_support::await(environments().save(set));
        environments().setActive(*environments().current().environments.environments[0].id);
    }

    EnvironmentsController& environments() { return container.notifier(environmentsProvider); }

    ApiToolController& controllerFor(RequestType type) {
        const ApiTool tool(static_cast<std::int64_t>(type) + 1, QStringLiteral("New"),
                           QStringLiteral("url"), 0, QString(), type, QStringLiteral("response"));
        return container.notifier(apiControllerProvider(tool));
    }

    // Sends as the Send button does; returns what the send printed. `sent`
    // gets what the server received, when it received anything.
    std::string send(const RequestAuth& auth, const RequestHeaders& rows = {},
                     const QString& path = QStringLiteral("/echo?a=1"),
                     ReceivedRequest* sent = nullptr, RequestType type = RequestType::get) {
        const qsizetype before = server.requests().size();
        testing::internal::CaptureStdout();
        test_support::await(sendRequestWithHeaders(container, controllerFor(type), server.url(path),
                                                   QString(), rows, auth));
        const std::string printed = testing::internal::GetCapturedStdout();
        if (sent) {
            *sent =
                server.requests().size() > before ? server.requests().last() : ReceivedRequest{};
        }
        return printed;
    }

    QString statusMessage() { return container.read(statusBarController).message(); }

    TestHttpServer server;
    std::shared_ptr<FakeKeyring::Entries> keyring = std::make_shared<FakeKeyring::Entries>();
    provider::ProviderContainer container;
};

TEST_F(AuthSendTest, EachKindAddsWhatItShouldToTheRequest) {
    struct Case {
        const char* name;
        RequestAuth auth;
        QByteArray authorization;  // empty: none sent
        QByteArray path;
        QByteArray keyHeader;  // the value of x-api-key; empty: none sent
    };
    const Case cases[] = {
        {"none", RequestAuth{}, {}, "/echo?a=1", {}},
        {"bearer", bearer(QStringLiteral("abc.def")), "Bearer abc.def", "/echo?a=1", {}},
        // user:password in UTF-8, base64: the colon in the password stays.
        {"basic",
         basic(QStringLiteral("bob"), kPassword),
         "Basic " + QByteArray("bob:" + kPassword.toUtf8()).toBase64(),
         "/echo?a=1",
         {}},
        {"API key as a header",
         apiKey(QStringLiteral("X-Api-Key"), QStringLiteral("k1"), false),
         {},
         "/echo?a=1",
         "k1"},
        {"API key in the query",
         apiKey(QStringLiteral("api key"), QStringLiteral("v&1=2"), true),
         {},
         "/echo?a=1&api%20key=v%261%3D2",
         {}},
        // Only the chosen kind's fields go out.
        {"bearer with the other kinds' fields filled",
         [] {
             RequestAuth auth = apiKey(QStringLiteral("X-Api-Key"), QStringLiteral("k1"), true);
             auth.user = QStringLiteral("bob");
             auth.kind = AuthKind::bearer;
             auth.token = QStringLiteral("t");
             return auth;
         }(),
         "Bearer t",
         "/echo?a=1",
         {}},
    };
    for (const Case& c : cases) {
        server.route(c.path, {.echo = true});  // the server answers the exact path
        ReceivedRequest received;
        send(c.auth, {}, QStringLiteral("/echo?a=1"), &received);
        ASSERT_EQ(received.method, "GET") << c.name;
        EXPECT_EQ(received.headers.value("authorization"), c.authorization) << c.name;
        EXPECT_EQ(received.path, c.path) << c.name;
        EXPECT_EQ(received.headers.value("x-api-key"), c.keyHeader) << c.name;
        EXPECT_EQ(statusMessage(), "OK") << c.name;
    }
}

TEST_F(AuthSendTest, AHeaderRowOfTheSameNameGoesOutInsteadAndTheStatusBarSaysSo) {
    const RequestHeaders rows = {
        {QStringLiteral("authorization"), QStringLiteral("Token row"), true},
        {QStringLiteral("X-Api-Key"), QStringLiteral("from-row"), true}};
    ReceivedRequest received;
    send(bearer(kAuthToken), rows, QStringLiteral("/echo"), &received);
    EXPECT_EQ(received.headers.value("authorization"), "Token row");
    EXPECT_EQ(statusMessage(),
              "Sent the header row \"authorization\" in place of the Auth "
              "setting's");
    EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::error);

    send(apiKey(QStringLiteral("x-api-key"), QStringLiteral("from-auth"), false), rows,
         QStringLiteral("/echo"), &received);
    EXPECT_EQ(received.headers.value("x-api-key"), "from-row");
    EXPECT_EQ(statusMessage(),
              "Sent the header row \"X-Api-Key\" in place of the Auth "
              "setting's");

    // A disabled row gives way; the next send ends well and says "OK".
    send(bearer(QStringLiteral("t2")),
         {{QStringLiteral("Authorization"), QStringLiteral("x"), false}}, QStringLiteral("/echo"),
         &received);
    EXPECT_EQ(received.headers.value("authorization"), "Bearer t2");
    EXPECT_EQ(statusMessage(), "OK");

    // A failed send keeps its own message.
    send(bearer(kAuthToken), rows, QStringLiteral("/fails"));
    EXPECT_TRUE(statusMessage().startsWith(QStringLiteral("Error requesting ")))
        << statusMessage().toStdString();
}

TEST_F(AuthSendTest, VariablesInTheAuthsFieldsAreFilledIn) {
    struct Case {
        const char* name;
        RequestAuth auth;
        QByteArray header;  // the header that carries it
        QByteArray value;
        QByteArray path;
    };
    const Case cases[] = {
        {"bearer", bearer(QStringLiteral("{{token}}")), "authorization",
         "Bearer " + kAuthToken.toUtf8(), "/echo"},
        {"basic", basic(QStringLiteral("{{user}}"), QStringLiteral("{{ password }}")),
         "authorization", "Basic " + QByteArray("alice:" + kPassword.toUtf8()).toBase64(), "/echo"},
        {"key as a header",
         apiKey(QStringLiteral("{{keyName}}"), QStringLiteral("{{token}}"), false), "x-api-key",
         kAuthToken.toUtf8(), "/echo"},
        {"key in the query",
         apiKey(QStringLiteral("{{user}}"), QStringLiteral("pre-{{token}}"), true),
         "x-api-key",
         {},
         "/echo?alice=pre-" + kAuthToken.toUtf8()},
    };
    for (const Case& c : cases) {
        server.route(c.path, {.echo = true});
        ReceivedRequest received;
        send(c.auth, {}, QStringLiteral("/echo"), &received);
        EXPECT_EQ(received.headers.value(c.header), c.value) << c.name;
        EXPECT_EQ(received.path, c.path) << c.name;
        EXPECT_EQ(statusMessage(), "OK") << c.name;
    }
}

TEST_F(AuthSendTest, AnUnknownVariableInTheAuthStopsTheSendAndIsNamed) {
    struct Case {
        const char* name;
        RequestAuth auth;
        QString message;
    };
    const Case cases[] = {
        {"token", bearer(QStringLiteral("{{nope}}")),
         "Not sent: no value for {{nope}} in the active environment or the globals"},
        {"user and password", basic(QStringLiteral("{{who}}"), QStringLiteral("{{pw}}{{who}}")),
         "Not sent: no value for {{who}}, {{pw}} in the active environment or the globals"},
        {"key name", apiKey(QStringLiteral("{{header}}"), QStringLiteral("v"), false),
         "Not sent: no value for {{header}} in the active environment or the globals"},
        {"key value", apiKey(QStringLiteral("k"), QStringLiteral("{{value}}"), true),
         "Not sent: no value for {{value}} in the active environment or the globals"},
    };
    for (const Case& c : cases) {
        const std::string printed = send(c.auth);
        EXPECT_TRUE(server.requests().isEmpty()) << c.name;
        EXPECT_EQ(statusMessage(), c.message) << c.name;
        EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::error);
        EXPECT_EQ(printed, "") << c.name;
    }
    // The URL's unknown names come first; an unused kind's field asks for nothing.
    RequestAuth auth = bearer(QStringLiteral("{{nope}}"));
    auth.password = QStringLiteral("{{unused}}");
    send(auth, {}, QStringLiteral("/echo?v={{version}}"));
    EXPECT_EQ(statusMessage(),
              "Not sent: no value for {{version}}, {{nope}} in the active environment or the "
              "globals");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AuthSendTest, SecretsInTheAuthNeverReachTheDebugOutput) {
    struct Case {
        const char* name;
        RequestAuth auth;
        QString path;
        RequestType type;
    };
    const Case cases[] = {
        {"a bearer GET, whose URL is printed", bearer(kAuthToken), QStringLiteral("/echo"),
         RequestType::get},
        {"a bearer token from a variable", bearer(QStringLiteral("{{token}}")),
         QStringLiteral("/echo"), RequestType::get},
        {"a failed GET", bearer(kAuthToken), QStringLiteral("/fails"), RequestType::get},
        {"a POST", bearer(kAuthToken), QStringLiteral("/echo"), RequestType::post},
        {"a key in the query", apiKey(QStringLiteral("key"), kAuthToken, true),
         QStringLiteral("/echo"), RequestType::get},
        {"basic", basic(QStringLiteral("bob"), kAuthToken), QStringLiteral("/echo"),
         RequestType::get},
    };
    for (const Case& c : cases) {
        ReceivedRequest received;
        const std::string printed = send(c.auth, {}, c.path, &received, c.type);
        ASSERT_FALSE(received.method.isEmpty()) << c.name;
        if (c.type == RequestType::get) {  // only a GET prints its URL
            EXPECT_NE(printed.find("Url from textController"), std::string::npos)
                << c.name << printed;
        }
        EXPECT_EQ(printed.find(kAuthToken.toStdString()), std::string::npos) << c.name << printed;
        EXPECT_EQ(printed.find(QByteArray("bob:" + kAuthToken.toUtf8()).toBase64().toStdString()),
                  std::string::npos)
            << c.name << printed;
        EXPECT_FALSE(statusMessage().contains(kAuthToken)) << c.name;
    }
}

}  // namespace
