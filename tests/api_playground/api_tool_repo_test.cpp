/*
 * Tests ApiToolRepo against a local TestHttpServer, with a fresh server and repo for each test.
 * get() awaits a GET and turns its outcome into a variant: the HttpResponse, or the Kind of the
 * HttpFailure it threw. expectServed routes each case under a path of its own and checks either
 * the failure kind or the compact JSON data along with its shape. The other tests cover URLs
 * refused before any request, a refused connection, header limits, redirects, large bodies,
 * methods with and without a body, and destroying the repo while a send is still pending.
 */
#include "tools/api_playground/http/api_tool_repo.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QThreadPool>
#include <optional>
#include <span>
#include <variant>

#include "await_task.h"
#include "qt_printers.h"
#include "test_http_server.h"
#include "tools/api_playground/http/http_failure.h"

namespace {

using Kind = HttpFailure::Kind;

struct ServedCase {
    const char* name;
    ScriptedResponse response;
    // With no failure the send must succeed; data is only compared then, so failure cases leave it
    // empty.
    std::optional<Kind> failure;  // none: succeeds
    QByteArray data;              // the data as compact JSON, on success
};

class ApiToolRepoTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // The response, or the kind of failure.
    std::variant<HttpResponse, Kind> get(const QString& url) {
        // Only HttpFailure is caught; any other exception escapes and fails the test.
        try {
            return test_support::await(repo.getRequest(url));
        } catch (const HttpFailure& failure) {
            return failure.kind();
        }
    }

    // Serves each case at a path of its own and checks what the send gives.
    void expectServed(std::span<const ServedCase> cases, const QByteArray& pathPrefix) {
        int n = 0;
        for (const ServedCase& c : cases) {
            // Paths such as "/case0" and "/case1", so that no two cases share a route.
            const QByteArray path = pathPrefix + QByteArray::number(n++);
            server.route(path, c.response);
            const auto result = get(server.url(QString::fromLatin1(path)));
            if (c.failure) {
                // A failed ASSERT returns from expectServed, skipping the remaining cases.
                ASSERT_TRUE(std::holds_alternative<Kind>(result)) << c.name;
                EXPECT_EQ(std::get<Kind>(result), *c.failure) << c.name;
            } else {
                ASSERT_TRUE(std::holds_alternative<HttpResponse>(result)) << c.name;
                const HttpResponse& response = std::get<HttpResponse>(result);
                EXPECT_EQ(response.dataAsCompactJson(), c.data) << c.name;
                // The shape the views rely on, learnt without parsing again, is
                // what a full parse of the data finds.
                EXPECT_EQ(response.shape(), jsonShape(response.dataAsCompactJson())) << c.name;
            }
        }
    }

    TestHttpServer server;
    ApiToolRepo repo;
};

TEST_F(ApiToolRepoTest, ServedResponses) {
    // Compact JSON keeps number text as served ("2.50") and key order. A +json type counts as
    // JSON, and the type is matched whatever its case or parameters. Text bodies become JSON
    // strings decoded by their charset, or as UTF-8 when the charset is missing or unknown. A
    // non-2xx status fails even with a JSON body, and an empty or malformed body under a JSON type
    // is brokenJson.
    const ServedCase cases[] = {
        {"JSON object", {.body = R"({ "b": 1, "a": [1, 2.50] })"}, {}, R"({"b":1,"a":[1,2.50]})"},
        {"JSON array", {.body = "[1, 2]"}, {}, "[1,2]"},
        {"+json type",
         {.contentType = "application/problem+json", .body = R"({"x":null})"},
         {},
         R"({"x":null})"},
        {"JSON with parameters",
         {.contentType = "Application/JSON; charset=\"UTF-8\"", .body = R"({"é":"✓"})"},
         {},
         R"({"é":"✓"})"},
        {"plain text",
         {.contentType = "text/plain", .body = "hello \"world\"\n"},
         {},
         R"("hello \"world\"\n")"},
        {"text by its charset",
         {.contentType = "text/plain; charset=iso-8859-1", .body = "caf\xe9"},
         {},
         R"("café")"},
        {"text without a charset is UTF-8",
         {.contentType = "text/html", .body = "caf\xc3\xa9"},
         {},
         R"("café")"},
        {"text in an unknown charset is UTF-8",
         {.contentType = "text/plain; charset=x-nonsense", .body = "ok"},
         {},
         R"("ok")"},
        {"empty body", {.contentType = "text/plain", .body = ""}, {}, R"("")"},
        {"404", {.status = 404, .body = R"({"error":"missing"})"}, Kind::status, ""},
        {"500", {.status = 500, .body = "boom"}, Kind::status, ""},
        {"broken JSON", {.body = R"({"a": )"}, Kind::brokenJson, ""},
        {"JSON type with malformed UTF-8", {.body = "\"\xff\""}, Kind::brokenJson, ""},
        {"empty JSON body", {.body = ""}, Kind::brokenJson, ""},
    };
    expectServed(cases, "/case");
}

TEST_F(ApiToolRepoTest, UrlsThatAreNotRequested) {
    // None of these is an http(s) URL with a host, and the check after the loop confirms that none
    // of them reached the server.
    const char* const urls[] = {
        "",
        "not a url",
        "file:///etc/passwd",
        "data:application/json,{\"a\":1}",
        "qrc:/assets/icon/main_icon.png",
        "ftp://127.0.0.1/x",
        "http://",
        "127.0.0.1:8080/x",
    };
    for (const char* url : urls) {
        const auto result = get(QString::fromUtf8(url));
        ASSERT_TRUE(std::holds_alternative<Kind>(result)) << url;
        EXPECT_EQ(std::get<Kind>(result), Kind::unusableUrl) << url;
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ApiToolRepoTest, ConnectionRefusedIsATransportFailure) {
    // The probe takes a free port and then closes it, so nothing is listening there when the repo
    // connects.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    const auto result = get(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    ASSERT_TRUE(std::holds_alternative<Kind>(result));
    EXPECT_EQ(std::get<Kind>(result), Kind::transport);
}

// Header fields past the HTTP client's limits: it drops them all and would
// read the body until the server closes; a keep-alive server never does.
// The limits count every field, the server's own Content-Type and
// Content-Length among them.
TEST_F(ApiToolRepoTest, HeaderBlocksPastTheClientsLimitsEndTheSend) {
    // Builds count header fields named X-Field-0, X-Field-1, and so on, each with a value
    // valueBytes long.
    const auto fields = [](int count, int valueBytes) {
        QList<QPair<QByteArray, QByteArray>> extra;
        for (int i = 0; i < count; ++i) {
            extra.append({"X-Field-" + QByteArray::number(i), QByteArray(valueBytes, 'v')});
        }
        return extra;
    };
    // The server always sends these two fields, so the most extra fields allowed is maxFields - 2.
    constexpr int kOwnFields = 2;  // Content-Type, Content-Length
    const int maxFields = ApiToolRepo::kMaxHeaderFields;
    const int maxFieldBytes = ApiToolRepo::kMaxHeaderFieldKb * 1024;
    // Exactly the allowed count passes and one more is refused; a value 64 bytes under the
    // per-field size passes, while a 200 KB value is refused.
    const ServedCase cases[] = {
        {"as many fields as allowed",
         {.body = "{}", .extraHeaders = fields(maxFields - kOwnFields, 4), .keepOpen = true},
         std::nullopt,
         "{}"},
        {"one field too many",
         {.body = "{}", .extraHeaders = fields(maxFields - kOwnFields + 1, 4), .keepOpen = true},
         Kind::refusedHeaders,
         {}},
        {"a field just within its size",
         {.body = "{}", .extraHeaders = fields(1, maxFieldBytes - 64), .keepOpen = true},
         std::nullopt,
         "{}"},
        {"a 200 KB field",
         {.body = "{}", .extraHeaders = fields(1, 200 * 1024), .keepOpen = true},
         Kind::refusedHeaders,
         {}},
    };
    expectServed(cases, "/fields");
}

TEST_F(ApiToolRepoTest, RedirectIsFollowed) {
    // The Location header is relative; following it means the server sees a second request, for
    // /new.
    server.route("/old", {.status = 301, .location = "/new"});
    server.route("/new", {.body = R"({"moved":true})"});
    const auto result = get(server.url(QStringLiteral("/old")));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(result));
    EXPECT_EQ(std::get<HttpResponse>(result).dataAsCompactJson(), R"({"moved":true})");
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].path, "/new");
}

TEST_F(ApiToolRepoTest, RedirectToAnotherSchemeIsNotFollowed) {
    // Only the failure itself is checked, not its kind; the server must see no second request.
    server.route("/to-file", {.status = 302, .location = "file:///etc/passwd"});
    const auto result = get(server.url(QStringLiteral("/to-file")));
    ASSERT_TRUE(std::holds_alternative<Kind>(result));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ApiToolRepoTest, TwentyMegabyteJsonBody) {
    // Repeats the item until the body reaches 20,000,000 bytes and chops the trailing comma. The
    // body is already compact, so the data must come back byte for byte.
    QByteArray body = "{\"items\":[";
    const QByteArray item = R"({"id":123456,"name":"some name","tags":["a","b"],"score":1.25},)";
    while (body.size() < 20 * 1000 * 1000) {
        body += item;
    }
    body.chop(1);
    body += "]}";
    server.route("/big", {.body = body});
    const auto result = get(server.url(QStringLiteral("/big")));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(result));
    EXPECT_EQ(std::get<HttpResponse>(result).dataAsCompactJson(), body);
}

// Bodies large enough to be decoded off the UI thread end as small ones do.
TEST_F(ApiToolRepoTest, LargeBodiesAreDecodedAsSmallOnesAre) {
    QByteArray spaced = "{ \"items\" : [ ";
    QByteArray compact = R"({"items":[)";
    // The spaced and compact forms are built in step until the spaced one reaches 400,000 bytes;
    // "{ }" closes the list after the trailing comma.
    for (int i = 0; spaced.size() < 400 * 1000; ++i) {
        const QByteArray n = QByteArray::number(i);
        spaced += "{ \"id\" : " + n + " , \"on\" : true } , ";
        compact += R"({"id":)" + n + R"(,"on":true},)";
    }
    spaced += "{ } ] }";
    compact += "{}]}";
    // 300,000 'a's and a line feed, expected back as a JSON string ending in an escaped \n.
    const QByteArray text = QByteArray(300 * 1000, 'a') + "\n";
    const ServedCase cases[] = {
        {"JSON", {.body = spaced}, {}, compact},
        {"text", {.contentType = "text/plain", .body = text}, {}, "\"" + text.chopped(1) + "\\n\""},
        {"broken JSON", {.body = spaced.chopped(1)}, Kind::brokenJson, {}},
        {"404", {.status = 404, .body = spaced}, Kind::status, {}},
    };
    expectServed(cases, "/large");
}

TEST_F(ApiToolRepoTest, DroppingTheRepoWhileABodyIsDecodedNeverResumesTheSend) {
    QByteArray body = R"({"items":[)";
    while (body.size() < 8 * 1000 * 1000) {
        body += R"({"id":123456,"name":"some name","tags":["a","b"]},)";
    }
    body.chop(1);
    server.route("/big", {.body = body + "]}"});
    // The repo is held by a unique_ptr so the test can destroy it mid-send. The coroutine sets
    // resumed after its await whatever the outcome, since it catches everything.
    auto repo2 = std::make_unique<ApiToolRepo>();
    bool resumed = false;
    auto send = [&]() -> QCoro::Task<> {
        try {
            co_await repo2->getRequest(server.url(QStringLiteral("/big")));
        } catch (...) {
        }
        resumed = true;
    };
    QCoro::Task<> running = send();
    // The reply is in and its body being decoded on a worker.
    ASSERT_TRUE(test_support::waitUntil(
        [] { return QThreadPool::globalInstance()->activeThreadCount() > 0; }, 10000));
    repo2.reset();
    // After the decode finishes, a predicate that never holds keeps the event loop running for 100
    // ms, so any queued resume would have run.
    QThreadPool::globalInstance()->waitForDone();
    test_support::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(resumed);
}

TEST_F(ApiToolRepoTest, BodyMethodsSendTheBodyAsJson) {
    server.route("/echo", {.echo = true});
    const QString url = server.url(QStringLiteral("/echo"));
    struct Case {
        RequestType method;
        QString body;
        QByteArray wire;
    };
    // The echo route reflects each request. Empty bodies are covered for DELETE, POST and PUT,
    // because the content type header is expected only when the body is not empty.
    const Case cases[] = {
        {RequestType::post, QStringLiteral(R"({"name":"é"})"), "POST"},
        {RequestType::patch, QStringLiteral("[1]"), "PATCH"},
        {RequestType::delete_, QStringLiteral(R"({"id":1})"), "DELETE"},
        {RequestType::delete_, QString(), "DELETE"},
        {RequestType::post, QString(), "POST"},
        {RequestType::put, QStringLiteral(R"({"v":2})"), "PUT"},
        {RequestType::put, QString(), "PUT"},
    };
    for (const Case& c : cases) {
        const HttpResponse response = test_support::await(repo.request(c.method, url, c.body));
        const ReceivedRequest& got = server.requests().last();
        EXPECT_EQ(got.method, c.wire);
        // The body reaches the server as UTF-8 bytes equal to the given text.
        EXPECT_EQ(QString::fromUtf8(got.body), c.body);
        EXPECT_EQ(got.headers.value("content-type"),
                  c.body.isEmpty() ? QByteArray() : QByteArray("application/json"))
            << got.method.constData();
        // The echo answer is JSON for every case.
        EXPECT_TRUE(response.isJson());
    }
}

// HEAD and OPTIONS carry no body; the answer to HEAD (and a 204) has none,
// whatever type its head names, and is a success.
TEST_F(ApiToolRepoTest, MethodsWithoutABody) {
    server.route("/doc", {.body = R"({"a":1})"});
    server.route("/gone", {.status = 204, .body = ""});
    const QString doc = server.url(QStringLiteral("/doc"));
    // HEAD is given a body, "ignored", yet sends none. Its answer has headers but no text and is
    // not JSON, although /doc serves a JSON type.
    const HttpResponse head =
        test_support::await(repo.request(RequestType::head, doc, QStringLiteral("ignored")));
    EXPECT_EQ(server.requests().last().method, "HEAD");
    EXPECT_TRUE(server.requests().last().body.isEmpty());
    EXPECT_EQ(head.statusCode(), 200);
    EXPECT_FALSE(head.isJson());
    EXPECT_EQ(head.text(), QString());
    EXPECT_EQ(head.details().headers.isEmpty(), false);

    // OPTIONS does get the route's body, and it reads back as JSON.
    const HttpResponse options = test_support::await(repo.request(RequestType::options, doc, {}));
    EXPECT_EQ(server.requests().last().method, "OPTIONS");
    EXPECT_EQ(options.dataAsCompactJson(), R"({"a":1})");

    // A 204 with an empty body counts as a success with empty text.
    const HttpResponse gone = test_support::await(
        repo.request(RequestType::delete_, server.url(QStringLiteral("/gone")), {}));
    EXPECT_EQ(gone.statusCode(), 204);
    EXPECT_EQ(gone.text(), QString());
}

TEST_F(ApiToolRepoTest, DroppingTheRepoMidRequestNeverResumesTheSend) {
    server.route("/never", {.neverAnswer = true});
    // Same pattern as the decoding case: /never never answers, the repo is destroyed once the
    // server holds the request, and after 100 ms of event loop the coroutine must not have
    // resumed.
    auto repo2 = std::make_unique<ApiToolRepo>();
    bool resumed = false;
    auto send = [&]() -> QCoro::Task<> {
        try {
            co_await repo2->getRequest(server.url(QStringLiteral("/never")));
        } catch (...) {
        }
        resumed = true;
    };
    QCoro::Task<> running = send();
    ASSERT_TRUE(test_support::waitUntil([&] { return server.requests().size() == 1; }));
    repo2.reset();
    test_support::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(resumed);
}

}  // namespace
