/*
 * Tests ApiToolController against a local TestHttpServer, with a ProviderContainer that hands out
 * one controller per tab record. The fixture starts the server and subscribes to the status bar
 * controller, recording each of its states as "status:message", so a test can compare the whole
 * run of statuses a send produced. send() starts a request, waits for its task and returns the
 * stdout printed meanwhile, so tests can check the debug lines too. The last tests go through
 * localDbProvider: they add tabs to the store, select one through selectedApiToolIdProvider, and
 * read the stored records back once body writes are flushed or polled for.
 */
#include "tools/api_playground/state/api_tool_controller.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "await_task.h"
#include "qt_printers.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/http/api_tool_repo.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/store/local_db_repo.h"

namespace {

class ApiToolControllerTest : public ::testing::Test {
  protected:
    // The server must be listening before any test routes a path. statusLog keeps the subscription
    // alive for the whole test, and each status bar change appends an entry such as
    // "loading:loading" or "ok:OK".
    void SetUp() override {
        ASSERT_TRUE(server.start());
        statusLog = container.listen(statusBarController, [this] {
            const StatusBarState& s = container.read(statusBarController);
            statuses << statusName(s.status()) + u':' + s.message();
        });
    }

    // Gives the prefix of each entry in statuses; the empty return after the switch is reached
    // only by a value outside the three enumerators.
    static QString statusName(ToolStatus status) {
        switch (status) {
            case ToolStatus::ok:
                return QStringLiteral("ok");
            case ToolStatus::loading:
                return QStringLiteral("loading");
            case ToolStatus::error:
                return QStringLiteral("error");
        }
        return {};
    }

    // The provider is keyed by the whole tab record, so an equal record finds the same controller
    // and a record differing in any field gets a new one.
    ApiToolController& controllerFor(const ApiTool& tool) {
        return container.notifier(apiControllerProvider(tool));
    }

    // Sends and returns the debug lines printed meanwhile.
    QString send(ApiToolController& controller, const QString& url, const QString& body = {}) {
        // Capturing starts before the send so that lines printed as soon as it starts are caught
        // as well; GetCapturedStdout also ends the capture.
        testing::internal::CaptureStdout();
        test_support::await(controller.sendRequest(url, body));
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    // Members are destroyed in reverse order, so statusLog ends before the container it listens
    // to, and the container before the server.
    TestHttpServer server;
    provider::ProviderContainer container;
    provider::Subscription statusLog;
    QStringList statuses;
};

// Only the id, body and type vary between tabs here; the stored response is always "response",
// which is what the StartsFromTheRecord test reads back.
ApiTool tabWithBody(std::int64_t id, const QString& body, RequestType type = RequestType::get) {
    return ApiTool(id, QStringLiteral("New"), QStringLiteral("url"), 0, body, type,
                   QStringLiteral("response"));
}

TEST_F(ApiToolControllerTest, StartsFromTheRecord) {
    auto& controller = controllerFor(tabWithBody(1, {}, RequestType::patch));
    EXPECT_FALSE(controller.state().requestState());
    EXPECT_EQ(controller.state().requestType(), RequestType::patch);
    EXPECT_EQ(controller.state().response(), "response");
    // An equal record finds the same controller; another body is another key.
    EXPECT_EQ(&controllerFor(tabWithBody(1, {}, RequestType::patch)), &controller);
    EXPECT_NE(&controllerFor(tabWithBody(1, QStringLiteral("x"), RequestType::patch)), &controller);
}

TEST_F(ApiToolControllerTest, SuccessfulGet) {
    // The served JSON has spaces; the controller is expected to keep it compacted, with its keys
    // in the order served: {"b":1,"a":[1,2]}.
    server.route("/ok", {.body = R"({"b": 1, "a": [1, 2]})"});
    auto& controller = controllerFor(tabWithBody(2, QStringLiteral("{\"q\":1}")));
    bool sawLoading = false;
    // The loading flag is false again once the send has been awaited, so the listener remembers
    // whether it was ever set while the send ran.
    const provider::Subscription watch =
        controller.listen([&] { sawLoading = sawLoading || controller.state().requestState(); });
    const QString url = server.url(QStringLiteral("/ok"));
    const QString out = send(controller, url);
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(controller.state().requestState());
    EXPECT_EQ(controller.state().response(), R"({"b":1,"a":[1,2]})");
    EXPECT_EQ(statuses, QStringList({"loading:loading", "ok:OK"}));
    // send() passes no body here, and the GET path prints the tab's stored body, {"q":1}, followed
    // by the url.
    EXPECT_EQ(out, "Request Body : {\"q\":1}\nUrl from textController" + url + "\n");
}

TEST_F(ApiToolControllerTest, FailuresKeepTheResponseAndReportTheUrl) {
    server.route("/ok", {.body = R"({"first":true})"});
    server.route("/missing", {.status = 404, .body = R"({"error":1})"});
    server.route("/fails", {.status = 500, .contentType = "text/plain", .body = "boom"});
    server.route("/broken", {.body = "{oops"});
    auto& controller = controllerFor(tabWithBody(3, {}));
    // The first success sets a response that every failure below must leave in place.
    send(controller, server.url(QStringLiteral("/ok")));
    // A failed answer's body is kept beside its details; a send with no
    // answer keeps neither.
    const std::pair<QString, std::optional<QString>> sends[] = {
        {server.url(QStringLiteral("/missing")), QStringLiteral(R"({"error":1})")},
        {server.url(QStringLiteral("/fails")), QStringLiteral("boom")},
        {server.url(QStringLiteral("/broken")), QStringLiteral("{oops")},
        {QString(), std::nullopt},
        {QStringLiteral("file:///etc/passwd"), std::nullopt},
        {QStringLiteral("data:text/plain,hi"), std::nullopt}};
    // The 404, the 500 and the broken JSON are answers, so their body is kept as failedAnswerBody
    // along with details; the empty, file and data URLs get no answer, so neither is kept.
    for (const auto& [url, failedBody] : sends) {
        statuses.clear();
        const QString out = send(controller, url);
        // Each failing send ends its debug output with the same error line.
        EXPECT_TRUE(out.endsWith(QStringLiteral("\nSome error occured!\n"))) << url.toStdString();
        // Every send is expected to report loading, then ok, then an error that names the url.
        EXPECT_EQ(statuses,
                  QStringList({"loading:loading", "ok:OK", "error:Error requesting " + url}))
            << url.toStdString();
        EXPECT_EQ(controller.state().response(), R"({"first":true})") << url.toStdString();
        EXPECT_EQ(controller.state().failedAnswerBody(), failedBody) << url.toStdString();
        EXPECT_EQ(controller.state().details().has_value(), failedBody.has_value());
        EXPECT_FALSE(controller.state().requestState());
    }
    // A success after a failed answer leaves no failed body behind.
    send(controller, server.url(QStringLiteral("/missing")));
    send(controller, server.url(QStringLiteral("/ok")));
    EXPECT_FALSE(controller.state().failedAnswerBody().has_value());
}

// The views read the response's shape from the state instead of parsing the
// response; it must follow the response through successes and failures.
TEST_F(ApiToolControllerTest, TheResponseShapeFollowsTheResponse) {
    server.route("/object", {.body = R"({"a":1})"});
    server.route("/array", {.body = "[1, 2]"});
    server.route("/text", {.contentType = "text/plain", .body = "{\"not\":\"json\"}"});
    server.route("/missing", {.status = 404, .body = R"({"error":1})"});
    auto& controller = controllerFor(tabWithBody(9, {}));
    // Before any send the response is the record's "response", which is not JSON, so its shape is
    // other.
    EXPECT_EQ(controller.state().responseShape(), JsonShape::other);
    // A 404 keeps the earlier response, so its shape stays whatever the success before it gave:
    // object after /object, array after /array. /text is JSON-looking text served as text/plain;
    // it becomes a JSON string, so its shape is other.
    const std::pair<const char*, JsonShape> sends[] = {
        {"/object", JsonShape::object}, {"/missing", JsonShape::object},
        {"/array", JsonShape::array},   {"/missing", JsonShape::array},
        {"/text", JsonShape::other},    {"/object", JsonShape::object},
    };
    for (const auto& [path, shape] : sends) {
        send(controller, server.url(QString::fromLatin1(path)));
        EXPECT_EQ(controller.state().responseShape(), shape) << path;
        // Each time, the shape kept in the state must also match a full parse of the response.
        EXPECT_EQ(controller.state().responseShape(), jsonShape(controller.state().response()))
            << path;
    }
    // A state given a response without its shape works it out.
    EXPECT_EQ(controller.state()
                  .copyWith(std::nullopt, std::nullopt, QStringLiteral("[]"))
                  .responseShape(),
              JsonShape::array);
}

TEST_F(ApiToolControllerTest, RefusedHeadersSayWhyOnTheStatusBar) {
    QList<QPair<QByteArray, QByteArray>> many;
    // i runs from 0 up to kMaxHeaderFields inclusive, giving one extra field more than the limit
    // before the server's own fields are counted; keepOpen means the client cannot wait for the
    // connection to close.
    for (int i = 0; i <= ApiToolRepo::kMaxHeaderFields; ++i) {
        many.append({"X-H" + QByteArray::number(i), "v"});
    }
    server.route("/many", {.body = "{}", .extraHeaders = many, .keepOpen = true});
    auto& controller = controllerFor(tabWithBody(4, {}));
    const QString url = server.url(QStringLiteral("/many"));
    send(controller, url);
    // A refused header block adds its reason after the url in the status message.
    EXPECT_EQ(statuses.last(), QStringLiteral("error:Error requesting ") + url +
                                   QStringLiteral(": the server sent more than 100 headers or a "
                                                  "header longer than 100 KB"));
    EXPECT_FALSE(controller.state().requestState());
    // No answer was accepted, so there are no details to keep.
    EXPECT_FALSE(controller.state().details().has_value());
}

TEST_F(ApiToolControllerTest, PlainTextBecomesAJsonStringLiteral) {
    server.route("/text", {.contentType = "text/plain", .body = "line \"one\"\n"});
    auto& controller = controllerFor(tabWithBody(4, {}));
    send(controller, server.url(QStringLiteral("/text")));
    // A text/plain body is stored as a JSON string literal, with its quotes and line feed escaped.
    EXPECT_EQ(controller.state().response(), R"("line \"one\"\n")");
}

TEST_F(ApiToolControllerTest, PostSendsTheEditorsBodyAndShowsTheEcho) {
    server.route("/echo", {.echo = true});
    auto& controller = controllerFor(tabWithBody(5, QStringLiteral("stored"), RequestType::post));
    const QString out =
        send(controller, server.url(QStringLiteral("/echo")), QStringLiteral(R"({"typed":1})"));
    // The POST path prints nothing to stdout.
    EXPECT_EQ(out, "");  // the GET path's debug lines only
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, R"({"typed":1})");
    // The echo route reflects the request, so the response shows both the body and the content
    // type the controller sent.
    EXPECT_TRUE(controller.state().response().contains(R"("body":"{\"typed\":1}")"));
    EXPECT_TRUE(controller.state().response().contains(R"("content-type":"application/json")"));
    EXPECT_EQ(statuses, QStringList({"loading:loading", "ok:OK"}));
}

TEST_F(ApiToolControllerTest, SeveralTabsInFlightEachEndOnTheirOwn) {
    // /slow answers after 300 ms. Its task is started and left pending while the fast send is
    // awaited, so the slow controller must still be loading when the fast one has its answer.
    server.route("/slow", {.body = R"({"slow":1})", .delayMs = 300});
    server.route("/fast", {.body = R"({"fast":1})"});
    auto& slow = controllerFor(tabWithBody(6, {}));
    auto& fast = controllerFor(tabWithBody(7, {}));
    // One capture spans both sends; its output is read only to end the capture.
    testing::internal::CaptureStdout();
    QCoro::Task<> slowSend = slow.sendRequest(server.url(QStringLiteral("/slow")));
    test_support::await(fast.sendRequest(server.url(QStringLiteral("/fast"))));
    EXPECT_TRUE(slow.state().requestState());
    EXPECT_EQ(fast.state().response(), R"({"fast":1})");
    test_support::await(std::move(slowSend));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(slow.state().response(), R"({"slow":1})");
    EXPECT_FALSE(slow.state().requestState());
}

TEST_F(ApiToolControllerTest, ACancelledSendEndsLikeAFailedOne) {
    server.route("/ok", {.body = R"({"kept":1})"});
    server.route("/never", {.neverAnswer = true});
    // Each method makes a different record, so each loop turn gets a controller of its own even
    // though the id is the same.
    for (const RequestType method : {RequestType::get, RequestType::post}) {
        auto& controller = controllerFor(tabWithBody(8, {}, method));
        send(controller, server.url(QStringLiteral("/ok")));
        statuses.clear();
        const QString url = server.url(QStringLiteral("/never"));
        const auto before = server.requests().size();
        testing::internal::CaptureStdout();
        QCoro::Task<> sending = controller.sendRequest(url);
        // Cancelled once the server has the request.
        ASSERT_TRUE(test_support::waitUntil([&] { return server.requests().size() > before; }));
        EXPECT_TRUE(controller.state().requestState());
        controller.cancelRequest();
        test_support::await(std::move(sending));
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(out.endsWith(QStringLiteral("Some error occured!\n"))) << out.toStdString();
        EXPECT_FALSE(controller.state().requestState());
        // A cancelled send reports "Request cancelled" instead of the url error.
        EXPECT_EQ(statuses, QStringList({"loading:loading", "ok:OK", "error:Request cancelled"}));
        EXPECT_EQ(controller.state().response(), R"({"kept":1})");
        EXPECT_FALSE(controller.state().details().has_value());
        // The connection is given up, not left open.
        EXPECT_TRUE(test_support::waitUntil([&] { return server.openConnections() == 0; }));
    }
}

// cancelRequest is called both before any send and after one has finished; neither call may change
// a status, the response or the details.
TEST_F(ApiToolControllerTest, CancelWithoutASendInFlightDoesNothing) {
    server.route("/ok", {.body = R"({"a":1})"});
    auto& controller = controllerFor(tabWithBody(9, {}));
    controller.cancelRequest();
    send(controller, server.url(QStringLiteral("/ok")));
    statuses.clear();
    controller.cancelRequest();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(controller.state().response(), R"({"a":1})");
    EXPECT_TRUE(controller.state().details().has_value());
}

TEST_F(ApiToolControllerTest, MethodAndBodyChangesGoToTheSelectedTab) {
    // The tab is stored and selected first, since the body and method changes are written to the
    // store.
    LocalDb& db = container.read(localDbProvider);
    ApiTool tab = ApiTool::newTab();
    const std::int64_t id = test_support::await(db.addApiToolInstance(tab));
    container.notifier(selectedApiToolIdProvider).setState(id);
    auto& controller = controllerFor(tab);

    bool rebuilt = false;
    const provider::Subscription watch = controller.listen([&] { rebuilt = true; });
    // Body updates, even ones that are not valid JSON, must not notify listeners; only the method
    // change rebuilds the state.
    controller.updateRequestBody(QStringLiteral("{"));
    controller.updateRequestBody(QStringLiteral("{}"));
    EXPECT_FALSE(rebuilt);  // typing changes no state
    controller.updateRequestType(RequestType::patch);
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(controller.state().requestType(), RequestType::patch);

    // The store is written asynchronously, so this polls until the record holds both the last body
    // and the new type. The removal below leaves no record for later tests.
    ASSERT_TRUE(test_support::waitUntil([&] {
        const QList<ApiTool> all = test_support::await(db.getAllApiToolInstances());
        for (const ApiTool& t : all) {
            if (t.id() == id) {
                return t.reqestBody() == "{}" && t.type() == RequestType::patch;
            }
        }
        return false;
    }));
    test_support::await(db.removeApiToolInstance(id));
}

// Body edits belong to the editor's own tab: an editor still reporting
// after the selection moved on changes its tab, not the selected one.
TEST_F(ApiToolControllerTest, BodyEditsGoToTheControllersOwnTab) {
    LocalDb& db = container.read(localDbProvider);
    ApiTool own = ApiTool::newTab();
    ApiTool selected = ApiTool::newTab();
    const std::int64_t ownId = test_support::await(db.addApiToolInstance(own));
    const std::int64_t selectedId = test_support::await(db.addApiToolInstance(selected));
    container.notifier(selectedApiToolIdProvider).setState(selectedId);
    auto& controller = controllerFor(own);
    // The editor starts from "[]" in its own tab, and the edit {1, 0, "1"} is expected to make it
    // "[1]" there, even though another tab is selected.
    controller.startBodyEdits(QStringLiteral("[]"));
    controller.editRequestBody({1, 0, QStringLiteral("1")});
    // Pending body writes are forced into the store before it is read back.
    db.flushBodyWrites();
    QString ownBody = QStringLiteral("(missing)");
    QString selectedBody = QStringLiteral("(missing)");
    for (const ApiTool& t : test_support::await(db.getAllApiToolInstances())) {
        if (t.id() == ownId) {
            ownBody = t.reqestBody();
        } else if (t.id() == selectedId) {
            selectedBody = t.reqestBody();
        }
    }
    EXPECT_EQ(ownBody, "[1]");
    // The selected tab, stored with an empty body, must stay untouched.
    EXPECT_EQ(selectedBody, "");
    test_support::await(db.removeApiToolInstance(ownId));
    test_support::await(db.removeApiToolInstance(selectedId));
}

TEST_F(ApiToolControllerTest, ABodyTheStoreCannotTakeIsReportedOnTheStatusBar) {
    LocalDb& db = container.read(localDbProvider);
    ApiTool tab = ApiTool::newTab();
    const std::int64_t id = test_support::await(db.addApiToolInstance(tab));
    container.notifier(selectedApiToolIdProvider).setState(id);
    auto& controller = controllerFor(tab);
    // A valid body is saved and flushed first, so there is a known value that must survive the
    // refused write.
    controller.updateRequestBody(QStringLiteral("{\"kept\":1}"));
    db.flushBodyWrites();
    // Over the stored form's 16 MiB text limit.
    controller.updateRequestBody(QString(17 * 1024 * 1024, u'a'));
    // The refusal reaches the status bar asynchronously, hence the polling.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container.read(statusBarController).status() == ToolStatus::error; }));
    EXPECT_TRUE(container.read(statusBarController).message().startsWith("The body was not saved"));
    db.flushBodyWrites();
    const QList<ApiTool> all = test_support::await(db.getAllApiToolInstances());
    for (const ApiTool& t : all) {
        if (t.id() == id) {
            // The store still holds the earlier body, not the refused one.
            EXPECT_EQ(t.reqestBody(), "{\"kept\":1}");
        }
    }
    test_support::await(db.removeApiToolInstance(id));
}

}  // namespace
