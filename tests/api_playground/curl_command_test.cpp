#include <optional>

#include <gtest/gtest.h>

#include "tools/api_playground/exchange/curl_command.h"

namespace {

struct ReadCase {
    const char* name;
    QString line;
    QString method;
    QString url;
    RequestHeaders headers;
    QString body;
    QStringList ignored;
};

RequestHeader row(const char* name, const char* value) {
    return RequestHeader{QString::fromUtf8(name), QString::fromUtf8(value), true};
}

const QString kJson = QStringLiteral("application/json");

class CurlRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CurlRead, FillsTheRequest) {
    const ReadCase& c = GetParam();
    QString error;
    const std::optional<CurlCommand> command = CurlCommand::parse(c.line, &error);
    ASSERT_TRUE(command.has_value()) << error.toStdString();
    EXPECT_EQ(command->method, c.method);
    EXPECT_EQ(command->url, c.url);
    ASSERT_EQ(command->headers.size(), c.headers.size());
    for (qsizetype i = 0; i < c.headers.size(); ++i) {
        EXPECT_EQ(command->headers[i].name, c.headers[i].name) << "row " << i;
        EXPECT_EQ(command->headers[i].value, c.headers[i].value) << "row " << i;
        EXPECT_TRUE(command->headers[i].enabled);
    }
    EXPECT_EQ(command->body, c.body);
    EXPECT_EQ(command->ignoredFlags, c.ignored);
}

INSTANTIATE_TEST_SUITE_P(
    RealWorldLines, CurlRead,
    ::testing::Values(
        ReadCase{"PlainGet",
                 QStringLiteral("curl https://api.example.com/users"),
                 "GET",
                 "https://api.example.com/users",
                 {},
                 "",
                 {}},
        ReadCase{
            "SingleQuotedJsonBodyImpliesPost",
            QStringLiteral(
                R"(curl 'https://x.io/a?b=1&c=2' -H 'Content-Type: application/json' -d '{"name": "Ann \"A\"", "n": 2}')"),
            "POST",
            "https://x.io/a?b=1&c=2",
            {row("Content-Type", "application/json")},
            R"({"name": "Ann \"A\"", "n": 2})",
            {}},
        ReadCase{
            "DoubleQuotesKeepBackslashesBeforeOrdinaryCharacters",
            QStringLiteral(R"(curl -X PATCH "https://x.io/p" --data "{\"a\":\"\$HOME \\ \n\"}")"),
            "PATCH",
            "https://x.io/p",
            {},
            R"({"a":"$HOME \ \n"})",
            {}},
        ReadCase{"ContinuationsAcrossLines",
                 QStringLiteral("curl --request DELETE \\\n  'https://x.io/items/7' \\\r\n  "
                                "--header 'Authorization: Bearer abc.def'"),
                 "DELETE",
                 "https://x.io/items/7",
                 {row("Authorization", "Bearer abc.def")},
                 "",
                 {}},
        ReadCase{"RepeatedHeadersKeptInOrder",
                 QStringLiteral("curl -H 'Accept: text/html' -H 'Cookie: a=1' https://x.io "
                                "-H 'Cookie: b=2' -H 'X-Empty;'"),
                 "GET",
                 "https://x.io",
                 {row("Accept", "text/html"), row("Cookie", "a=1"), row("Cookie", "b=2"),
                  row("X-Empty", "")},
                 "",
                 {}},
        ReadCase{"JsonAddsItsHeaders",
                 QStringLiteral(R"(curl --json '{"k":[1,2]}' https://x.io/j)"),
                 "POST",
                 "https://x.io/j",
                 {row("Content-Type", "application/json"), row("Accept", "application/json")},
                 R"({"k":[1,2]})",
                 {}},
        ReadCase{
            "JsonKeepsAContentTypeGiven",
            QStringLiteral("curl --json '[]' -H 'content-type: application/vnd.api+json' "
                           "https://x.io"),
            "POST",
            "https://x.io",
            {row("content-type", "application/vnd.api+json"), row("Accept", "application/json")},
            "[]",
            {}},
        ReadCase{"IgnoredFlagsAreListedAndTheirValuesSkipped",
                 QStringLiteral("curl -sSL --compressed -u user:pw -o out.json https://x.io/f"),
                 "GET",
                 "https://x.io/f",
                 {},
                 "",
                 {"-s", "-S", "-L", "--compressed", "-u", "-o"}},
        ReadCase{"AttachedShortValues",
                 QStringLiteral("curl -XPUT -HAccept:*/* -d'a=1' -d b=2 x.io"),
                 "PUT",
                 "x.io",
                 {row("Accept", "*/*")},
                 "a=1&b=2",
                 {}},
        ReadCase{"ExplicitMethodWinsOverImpliedPost",
                 QStringLiteral("curl -X GET --data-binary $'line1\\nline2\\u00e9' https://x.io"),
                 "GET",
                 "https://x.io",
                 {},
                 QStringLiteral(u"line1\nline2\u00e9"),
                 {}},
        ReadCase{"GetOptionMovesDataIntoTheQuery",
                 QStringLiteral("curl -G https://x.io/s?a=1 -d q=dart -d page=2"),
                 "GET",
                 "https://x.io/s?a=1&q=dart&page=2",
                 {},
                 "",
                 {}},
        ReadCase{"PipeEndsTheCommand",
                 QStringLiteral("curl https://x.io/j | jq .name > out.txt"),
                 "GET",
                 "https://x.io/j",
                 {},
                 "",
                 {"| jq .name > out.txt"}},
        ReadCase{"EmptyQuotedBodyIsStillData",
                 QStringLiteral("curl -d '' https://x.io"),
                 "POST",
                 "https://x.io",
                 {},
                 "",
                 {}},
        ReadCase{"FileDataIsListedNotSentButRawDataIsText",
                 QStringLiteral("curl --data-binary @body.bin --json @b.json "
                                "--data-raw @handle https://x.io"),
                 "POST",
                 "https://x.io",
                 {},
                 "@handle",
                 {"--data-binary @body.bin", "--json @b.json"}},
        ReadCase{"NonAsciiAndDollarStayLiteralInSingleQuotes",
                 QStringLiteral(u"curl 'https://x.io/\u00fc' -d '$USER \u2603'"),
                 "POST",
                 QStringLiteral(u"https://x.io/\u00fc"),
                 {},
                 QStringLiteral(u"$USER \u2603"),
                 {}}),
    [](const auto& info) { return info.param.name; });

struct BrokenCase {
    const char* name;
    QString line;
    QString error;
};

class CurlRefusal : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CurlRefusal, SaysWhy) {
    QString error;
    EXPECT_FALSE(CurlCommand::parse(GetParam().line, &error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenLines, CurlRefusal,
    ::testing::Values(
        BrokenCase{"UnclosedSingleQuote",
                   QStringLiteral("curl -H 'Authorization: Bearer x https://x.io"),
                   "The curl command cannot be read: a single quote is not closed."},
        BrokenCase{"UnclosedSingleQuoteAtTheEnd", QStringLiteral("curl https://x.io -d '{\"a\":1}"),
                   "The curl command cannot be read: a single quote is not closed."},
        BrokenCase{"UnclosedDoubleQuote", QStringLiteral("curl \"https://x.io"),
                   "The curl command cannot be read: a double quote is not closed."},
        BrokenCase{"MissingHeaderValue", QStringLiteral("curl https://x.io -H"),
                   "The option -H needs a value."},
        BrokenCase{"MissingValueOfAnIgnoredOption", QStringLiteral("curl https://x.io --user"),
                   "The option --user needs a value."},
        BrokenCase{"NoUrl", QStringLiteral("curl -X POST -d a=1"), "The curl command has no URL."},
        BrokenCase{"NotCurl", QStringLiteral("wget https://x.io"),
                   "The text is not a curl command."}),
    [](const auto& info) { return info.param.name; });

TEST(CurlPaste, OnlyTextStartingWithCurlAndABlankIsACommand) {
    EXPECT_TRUE(CurlCommand::looksLikeCurl(QStringLiteral("curl https://x.io")));
    EXPECT_TRUE(CurlCommand::looksLikeCurl(QStringLiteral("  curl -X GET x.io")));
    EXPECT_FALSE(CurlCommand::looksLikeCurl(QStringLiteral("curly.example.com")));
    EXPECT_FALSE(CurlCommand::looksLikeCurl(QStringLiteral("https://x.io/curl ")));
}

}  // namespace
