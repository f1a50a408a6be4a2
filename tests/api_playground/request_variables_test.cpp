// The variables a send sees and a whole request resolved with them.
#include "tools/api_playground/exchange/request_variables.h"

#include <gtest/gtest.h>

namespace {

// The third member of each variable is its secret flag, as the secrets expected below show:
// "token" is secret in local, and "shared" is secret among the globals.
Environments sampleEnvironments() {
    Environments set;
    set.environments = {
        {1,
         QStringLiteral("local"),
         {{QStringLiteral("base"), QStringLiteral("http://127.0.0.1"), false},
          {QStringLiteral("token"), QStringLiteral("local-token"), true}}},
        {2,
         QStringLiteral("prod"),
         {{QStringLiteral("base"), QStringLiteral("https://api.example"), false},
          {QStringLiteral("shared"), QStringLiteral("not secret here"), false}}},
    };
    set.globals = {{QStringLiteral("base"), QStringLiteral("https://global.example"), false},
                   {QStringLiteral("shared"), QStringLiteral("global secret"), true},
                   {QStringLiteral("version"), QStringLiteral("v2"), false}};
    return set;
}

TEST(RequestVariablesTest, TheActiveEnvironmentWinsOverTheGlobals) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> active;
        const char* base;
        const char* shared;
        QSet<QString> secrets;
    };
    // For "local", base comes from the environment, while shared falls back to the global secret,
    // so the secrets are the global "shared" plus local "token". An id with no matching
    // environment (9) gives the same result as none active: only the globals apply.
    const Case cases[] = {
        {"none active",
         std::nullopt,
         "https://global.example",
         "global secret",
         {QStringLiteral("shared")}},
        {"local",
         1,
         "http://127.0.0.1",
         "global secret",
         {QStringLiteral("shared"), QStringLiteral("token")}},
        // A plain value over a global secret is no secret.
        {"prod", 2, "https://api.example", "not secret here", {}},
        {"an environment that is gone",
         9,
         "https://global.example",
         "global secret",
         {QStringLiteral("shared")}},
    };
    const Environments set = sampleEnvironments();
    for (const Case& c : cases) {
        const ActiveVariables variables = activeVariables(set, c.active);
        EXPECT_EQ(variables.values.value(QStringLiteral("base")), QLatin1String(c.base)) << c.name;
        EXPECT_EQ(variables.values.value(QStringLiteral("shared")), QLatin1String(c.shared))
            << c.name;
        EXPECT_EQ(variables.values.value(QStringLiteral("version")), QStringLiteral("v2"))
            << c.name;
        EXPECT_EQ(variables.secrets, c.secrets) << c.name;
        // "token" is defined only in environment 1, so it is present exactly when that environment
        // is active.
        EXPECT_EQ(variables.values.contains(QStringLiteral("token")), c.active == 1) << c.name;
    }
}

TEST(RequestVariablesTest, EveryPartOfTheRequestIsResolvedAndTheMissingNamedOnceInOrder) {
    // "h" maps to a header name, to show that a row's name is resolved as well as its value.
    const VariableValues values{{QStringLiteral("base"), QStringLiteral("http://h")},
                                {QStringLiteral("h"), QStringLiteral("X-Key")},
                                {QStringLiteral("key"), QStringLiteral("k1")},
                                {QStringLiteral("id"), QStringLiteral("7")}};
    const RequestHeaders rows = {{QStringLiteral("{{h}}"), QStringLiteral("{{key}}"), true},
                                 {QStringLiteral("X-Off"), QStringLiteral("{{gone}}"), false},
                                 {QStringLiteral("X-Miss"), QStringLiteral("{{hdr}}"), true}};
    // missing lists each unknown name once, in the order it is first met: URL, then header values,
    // then body. "q" appears in both the URL and the body but is listed only once, in first place.
    const ResolvedRequest resolved =
        resolveRequest(QStringLiteral("{{base}}/u/{{id}}?q={{q}}"), rows,
                       QStringLiteral("{\"id\": {{id}}, \"x\": \"{{q}}{{b}}\"}"), values);
    // The unknown reference in the query stays as written, braces not percent-encoded.
    EXPECT_EQ(resolved.url, QStringLiteral("http://h/u/7?q={{q}}"));
    // All three rows come back in their places, including the disabled one.
    ASSERT_EQ(resolved.headers.size(), 3);
    EXPECT_EQ(resolved.headers[0],
              (RequestHeader{QStringLiteral("X-Key"), QStringLiteral("k1"), true}));
    // A disabled row is not sent: its unknown variable does not count.
    EXPECT_EQ(resolved.headers[1], rows[1]);
    // In the body, values go in as plain text: 7 lands unquoted inside the JSON, and unknown
    // references stay.
    EXPECT_EQ(resolved.body, QStringLiteral("{\"id\": 7, \"x\": \"{{q}}{{b}}\"}"));
    EXPECT_EQ(resolved.missing,
              (QStringList{QStringLiteral("q"), QStringLiteral("hdr"), QStringLiteral("b")}));
}

// A value put into the URL's query is encoded as a params row's own text
// is, so that it stays one value of one pair; elsewhere it goes in as is.
TEST(RequestVariablesTest, AValueInTheQueryIsPercentEncodedAndElsewhereGoesInAsIs) {
    const VariableValues values{{QStringLiteral("base"), QStringLiteral("http://h:8/api")},
                                {QStringLiteral("term"), QStringLiteral("a b&c")},
                                {QStringLiteral("key"), QStringLiteral("a=b")},
                                {QStringLiteral("hash"), QStringLiteral("1#2")},
                                {QStringLiteral("path"), QStringLiteral("x y/z")},
                                {QStringLiteral("full"), QStringLiteral("http://h/?q=a b")},
                                {QStringLiteral("word"), QStringLiteral(u"\u00e9+\u20ac")},
                                {QStringLiteral("nested"), QStringLiteral("{{term}} !")},
                                {QStringLiteral("frag"), QStringLiteral("s p&")}};
    struct Case {
        const char* name;
        const char16_t* url;
        const char16_t* sent;
        QStringList missing;
    };
    // Example: the value "a b&c" after '?' becomes a%20b%26c, while base before the query goes in
    // raw, port and path included. In "the path before the query", the same value is raw before
    // '?' and encoded after it. A variable holding a whole URL is not encoded, because the written
    // text has no '?'. A value that holds a reference is not resolved again, and the braces of
    // that reference are not encoded either.
    const Case cases[] = {
        {"a value with reserved characters",
         u"{{base}}/s?q={{term}}&n=1",
         u"http://h:8/api/s?q=a%20b%26c&n=1",
         {}},
        {"a name and a value", u"http://h/?{{key}}={{hash}}", u"http://h/?a%3Db=1%232", {}},
        {"the path before the query",
         u"http://h/{{path}}?p={{path}}",
         u"http://h/x y/z?p=x%20y%2Fz",
         {}},
        {"a whole URL with its own query, no query written", u"{{full}}", u"http://h/?q=a b", {}},
        {"text beside the reference in one value",
         u"http://h/?q=pre{{term}}post",
         u"http://h/?q=prea%20b%26cpost",
         {}},
        {"UTF-8", u"http://h/?w={{word}}", u"http://h/?w=%C3%A9%2B%E2%82%AC", {}},
        {"a reference inside a value stays as written",
         u"http://h/?q={{nested}}",
         u"http://h/?q={{term}}%20%21",
         {}},
        {"the fragment goes in as is",
         u"http://h/?q={{term}}#{{frag}}",
         u"http://h/?q=a%20b%26c#s p&",
         {}},
        {"a '?' after the '#' is no query", u"http://h/#x?{{term}}", u"http://h/#x?a b&c", {}},
        {"missing names stay and are named once, in order",
         u"{{gone}}/?a={{none}}&b={{term}}&c={{none}}#{{gone}}{{last}}",
         u"{{gone}}/?a={{none}}&b=a%20b%26c&c={{none}}#{{gone}}{{last}}",
         {QStringLiteral("gone"), QStringLiteral("none"), QStringLiteral("last")}},
    };
    for (const Case& c : cases) {
        // resolveUrlVariables gives the URL text together with every unknown name; "gone" appears
        // in both the path and the fragment but is named only once.
        const ResolvedText resolved = resolveUrlVariables(QString::fromUtf16(c.url), values);
        EXPECT_EQ(resolved.text, QString::fromUtf16(c.sent)) << c.name;
        EXPECT_EQ(resolved.missing, c.missing) << c.name;
        // The whole request's URL is resolved the same way.
        EXPECT_EQ(resolveRequest(QString::fromUtf16(c.url), {}, {}, values).url,
                  QString::fromUtf16(c.sent))
            << c.name;
    }
}

}  // namespace
