// The "Auth" setting added to a send: its header or query parameter, and a
// header row of the same name winning over it.
#include "tools/api_playground/exchange/authed_request.h"

#include <gtest/gtest.h>

#include "request_auth_builders.h"

namespace {

using test_support::apiKey;
using test_support::basic;
using test_support::bearer;

TEST(RequestAuthTest, WhatEachKindAdds) {
    struct Case {
        const char* name;
        RequestAuth auth;
        const char* url;
        RequestHeaders expectedHeaders;
        const char* expectedUrl;
    };
    const RequestHeaders rows{{"Accept", "application/json", true}};
    const Case cases[] = {
        {"none", {}, "http://h/p", rows, "http://h/p"},
        {"bearer",
         bearer("t0k.en"),
         "http://h/p",
         {{"Authorization", "Bearer t0k.en", true}, rows[0]},
         "http://h/p"},
        // RFC 7617's example, and a non-ASCII password in UTF-8.
        {"basic",
         basic("Aladdin", "open sesame"),
         "http://h/p",
         {{"Authorization", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==", true}, rows[0]},
         "http://h/p"},
        {"basic UTF-8",
         basic("u", QStringLiteral(u"p\u00e4")),
         "http://h/p",
         {{"Authorization", "Basic dTpww6Q=", true}, rows[0]},
         "http://h/p"},
        {"API key in a header",
         apiKey("X-Api-Key", "k1", false),
         "http://h/p",
         {{"X-Api-Key", "k1", true}, rows[0]},
         "http://h/p"},
        {"API key in the query", apiKey("api key", "a&b", true), "http://h/p?x=1#top", rows,
         "http://h/p?x=1&api%20key=a%26b#top"},
        {"API key in a URL without a query", apiKey("key", "v", true), "http://h/p", rows,
         "http://h/p?key=v"},
        {"API key without a name adds nothing", apiKey("", "v", true), "http://h/p", rows,
         "http://h/p"},
    };
    for (const Case& c : cases) {
        const AuthedRequest authed = withAuth(c.auth, QString::fromUtf8(c.url), rows);
        EXPECT_EQ(authed.headers, c.expectedHeaders) << c.name;
        EXPECT_EQ(authed.url, QString::fromUtf8(c.expectedUrl)) << c.name;
        EXPECT_TRUE(authed.replacedBy.isEmpty()) << c.name;
    }
}

TEST(RequestAuthTest, AnEnabledHeaderRowOfTheSameNameWins) {
    const RequestAuth auth = bearer("from-auth");
    const RequestHeaders rows{{" authorization ", "Bearer from-row", true}};
    const AuthedRequest authed = withAuth(auth, QStringLiteral("http://h/"), rows);
    EXPECT_EQ(authed.headers, rows);
    EXPECT_EQ(authed.replacedBy, "authorization");
    // A disabled row is not sent, so it does not win.
    const RequestHeaders off{{"Authorization", "Bearer from-row", false}};
    const AuthedRequest sent = withAuth(auth, QStringLiteral("http://h/"), off);
    EXPECT_EQ(sent.headers.first(), (RequestHeader{"Authorization", "Bearer from-auth", true}));
    EXPECT_TRUE(sent.replacedBy.isEmpty());
}

}  // namespace
