// The "Params" rows and the URL's query string, kept in step both ways.
#include "tools/api_playground/exchange/query_params.h"

#include <gtest/gtest.h>

namespace {

// Builds an enabled row from UTF-16 literals; the third member is the enabled flag, so comparing
// whole rows against the functions' output checks it too.
QueryParam on(const char16_t* name, const char16_t* value) {
    return {QString::fromUtf16(name), QString::fromUtf16(value), true};
}

// Like on() but switched off: urlWithQueryParams leaves such a row out of the URL, and
// queryParamsAfterUrlEdit keeps it in its place.
QueryParam off(const char16_t* name, const char16_t* value) {
    return {QString::fromUtf16(name), QString::fromUtf16(value), false};
}

TEST(QueryParamsTest, RowsGoIntoTheUrlEncoded) {
    struct Case {
        const char* name;
        const char16_t* url;
        QueryParams rows;
        const char16_t* expected;
    };
    // Example: the blank in "a b&c" becomes %20 and '&' becomes %26, so the value stays a single
    // pair. A row with a name and no value shows as just its name ("c"); a row with neither is
    // dropped. When no row is left, the '?' goes too, but the fragment is kept. "{{api key}}" is
    // encoded brace by brace, while "{{token}}" is kept as written.
    const Case cases[] = {
        {"blank and ampersand",
         u"https://a.test/p",
         {on(u"q", u"a b&c")},
         u"https://a.test/p?q=a%20b%26c"},
        {"replaces the old query, keeps the fragment",
         u"https://a.test/p?old=1#top",
         {on(u"x", u"1"), on(u"y", u"2")},
         u"https://a.test/p?x=1&y=2#top"},
        {"disabled and empty rows are left out",
         u"https://a.test/",
         {on(u"a", u"1"), off(u"b", u"2"), on(u"", u""), on(u"c", u"")},
         u"https://a.test/?a=1&c"},
        {"no rows, no question mark",
         u"https://a.test/p?x=1",
         {off(u"x", u"1")},
         u"https://a.test/p"},
        {"non-ASCII as UTF-8",
         u"http://h/",
         {on(u"caf\u00e9", u"\u2713")},
         u"http://h/?caf%C3%A9=%E2%9C%93"},
        {"reserved characters",
         u"http://h/",
         {on(u"k=v", u"a/b?c#d+e")},
         u"http://h/?k%3Dv=a%2Fb%3Fc%23d%2Be"},
        {"variables stay as written",
         u"{{base}}/p",
         {on(u"key", u"{{api key}} {{token}}")},
         u"{{base}}/p?key=%7B%7Bapi%20key%7D%7D%20{{token}}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlWithQueryParams(QString::fromUtf16(c.url), c.rows),
                  QString::fromUtf16(c.expected))
            << c.name;
    }
}

TEST(QueryParamsTest, TheUrlsQueryReadAsRows) {
    struct Case {
        const char16_t* url;
        QueryParams rows;
    };
    // When the query is read back, '+' stays a literal plus rather than a blank, and only the
    // first '=' splits name from value. Empty segments from "&&" give no row. Text after '#' is
    // ignored even if it holds '?', and a broken escape such as %zz is kept as written.
    const Case cases[] = {
        {u"https://a.test/p", {}},
        {u"https://a.test/p?", {}},
        {u"https://a.test/p?q=a%20b%26c", {on(u"q", u"a b&c")}},
        {u"http://h/?a=1&&b&c=#frag?x=9", {on(u"a", u"1"), on(u"b", u""), on(u"c", u"")}},
        {u"http://h/?x=1=2&y=a+b", {on(u"x", u"1=2"), on(u"y", u"a+b")}},
        {u"http://h/?caf%C3%A9=%E2%9C%93&bad=%zz",
         {on(u"caf\u00e9", u"\u2713"), on(u"bad", u"%zz")}},
        {u"{{base}}?t={{token}}", {on(u"t", u"{{token}}")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(queryParamsOfUrl(QString::fromUtf16(c.url)), c.rows)
            << QString::fromUtf16(c.url).toStdString();
    }
}

// A sequence of edits from both sides, as while typing: the rows and the URL
// always describe the same query.
TEST(QueryParamsTest, RowsAndUrlStayInStepThroughEdits) {
    QString url = QStringLiteral("https://a.test/search");
    QueryParams rows;
    // Acts like typing in the address field: the URL is taken as typed and the rows are rebuilt
    // from it, with the old rows passed in so disabled ones survive.
    const auto editUrl = [&](const QString& typed) {
        url = typed;
        rows = queryParamsAfterUrlEdit(rows, url);
    };
    // Acts like editing the table: only the URL's query is rewritten from the rows; the rest of
    // the URL stays.
    const auto editRows = [&](const QueryParams& changed) {
        rows = changed;
        url = urlWithQueryParams(url, rows);
    };
    // Taken by value, so dropping the disabled rows leaves the caller's list untouched; the result
    // is compared with queryParamsOfUrl, which is expected to give enabled rows only.
    const auto enabledOnly = [](QueryParams list) {
        list.removeIf([](const QueryParam& row) { return !row.enabled; });
        return list;
    };

    editUrl(QStringLiteral("https://a.test/search?q"));
    EXPECT_EQ(rows, QueryParams({on(u"q", u"")}));
    editUrl(QStringLiteral("https://a.test/search?q=dart"));
    // rows[0] is q=dart at this point, read back from the URL typed on the line above.
    editRows({rows[0], on(u"page", u"2")});
    EXPECT_EQ(url, QStringLiteral("https://a.test/search?q=dart&page=2"));
    // Switching a row off takes it out of the URL and keeps it in the rows.
    editRows({rows[0], off(u"page", u"2")});
    EXPECT_EQ(url, QStringLiteral("https://a.test/search?q=dart"));
    // Typing in the URL changes the enabled rows; the disabled one keeps its place.
    editUrl(QStringLiteral("https://a.test/search?q=flutter&sort=new"));
    // The new sort row is appended after the disabled page row, which keeps its second place.
    EXPECT_EQ(rows, QueryParams({on(u"q", u"flutter"), off(u"page", u"2"), on(u"sort", u"new")}));
    editRows({rows[0], rows[1], on(u"sort", u"new & old")});
    EXPECT_EQ(url, QStringLiteral("https://a.test/search?q=flutter&sort=new%20%26%20old"));
    // Round trip: "new%20%26%20old" decodes back to the same enabled rows the table holds.
    EXPECT_EQ(enabledOnly(rows), queryParamsOfUrl(url));
    // Deleting the query in the URL empties the enabled rows only.
    editUrl(QStringLiteral("https://a.test/search"));
    EXPECT_EQ(rows, QueryParams({off(u"page", u"2")}));
}

}  // namespace
