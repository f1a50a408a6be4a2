// The variables a send sees and a whole request resolved with them.
#include "tools/api_playground/exchange/request_variables.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(variables.values.contains(QStringLiteral("token")), c.active == 1) << c.name;
    }
}

TEST(RequestVariablesTest, EveryPartOfTheRequestIsResolvedAndTheMissingNamedOnceInOrder) {
    const VariableValues values{{QStringLiteral("base"), QStringLiteral("http://h")},
                                {QStringLiteral("h"), QStringLiteral("X-Key")},
                                {QStringLiteral("key"), QStringLiteral("k1")},
                                {QStringLiteral("id"), QStringLiteral("7")}};
    const RequestHeaders rows = {{QStringLiteral("{{h}}"), QStringLiteral("{{key}}"), true},
                                 {QStringLiteral("X-Off"), QStringLiteral("{{gone}}"), false},
                                 {QStringLiteral("X-Miss"), QStringLiteral("{{hdr}}"), true}};
    const ResolvedRequest resolved =
        resolveRequest(QStringLiteral("{{base}}/u/{{id}}?q={{q}}"), rows,
                       QStringLiteral("{\"id\": {{id}}, \"x\": \"{{q}}{{b}}\"}"), values);
    EXPECT_EQ(resolved.url, QStringLiteral("http://h/u/7?q={{q}}"));
    ASSERT_EQ(resolved.headers.size(), 3);
    EXPECT_EQ(resolved.headers[0],
              (RequestHeader{QStringLiteral("X-Key"), QStringLiteral("k1"), true}));
    // A disabled row is not sent: its unknown variable does not count.
    EXPECT_EQ(resolved.headers[1], rows[1]);
    EXPECT_EQ(resolved.body, QStringLiteral("{\"id\": 7, \"x\": \"{{q}}{{b}}\"}"));
    EXPECT_EQ(resolved.missing,
              (QStringList{QStringLiteral("q"), QStringLiteral("hdr"), QStringLiteral("b")}));
}

}  // namespace
