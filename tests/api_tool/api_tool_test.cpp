/*
 * Tests the ApiTool record on its own: a new tab's starting values, copyWith, equality, hashing,
 * the map, JSON and text forms, and how RequestType converts to and from its display text and
 * ordinal. Equality and hashing cover every field, including whether an id is present. storedTab
 * gives a new tab an id, as it has once stored.
 */
#include "tools/api_playground/record/api_tool.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

ApiTool storedTab(std::int64_t id) {
    ApiTool tab = ApiTool::newTab();
    tab.setId(id);
    return tab;
}

TEST(ApiTool, NewTabHasTheCreationValues) {
    const ApiTool tab = ApiTool::newTab();
    EXPECT_FALSE(tab.id().has_value());
    EXPECT_EQ(tab.title(), "New");
    EXPECT_EQ(tab.url(), "url");
    EXPECT_EQ(tab.index(), 0);
    EXPECT_EQ(tab.reqestBody(), "");
    EXPECT_EQ(tab.type(), RequestType::get);
    EXPECT_EQ(tab.response(), "response");
}

// copyWith takes an optional body and an optional method. std::nullopt or a left-out argument
// keeps the current value, and the id and other fields carry over.
TEST(ApiTool, CopyWithReplacesOnlyTheGivenFields) {
    ApiTool tab = storedTab(9).copyWith(QStringLiteral("{}"), RequestType::post);

    const ApiTool bodyChanged = tab.copyWith(QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(bodyChanged.reqestBody(), "{\"a\":1}");
    EXPECT_EQ(bodyChanged.type(), RequestType::post);
    EXPECT_EQ(bodyChanged.id(), 9);

    const ApiTool typeChanged = tab.copyWith(std::nullopt, RequestType::delete_);
    EXPECT_EQ(typeChanged.reqestBody(), "{}");
    EXPECT_EQ(typeChanged.type(), RequestType::delete_);
    EXPECT_EQ(typeChanged.title(), "New");

    EXPECT_EQ(tab.copyWith(), tab);
}

TEST(ApiTool, EqualityCoversEveryField) {
    const ApiTool a = storedTab(1);
    EXPECT_EQ(a, storedTab(1));
    EXPECT_EQ(ApiTool::newTab(), ApiTool::newTab());  // two absent ids are equal

    EXPECT_NE(a, a.copyWith(QStringLiteral("x")));
    EXPECT_NE(a, a.copyWith(std::nullopt, RequestType::patch));
    EXPECT_NE(a, storedTab(2));
    EXPECT_NE(ApiTool::newTab(), storedTab(0));  // absent id differs from id 0
    // Each of these differs from a in one field only: index, title, url, response.
    EXPECT_NE(a, ApiTool(1, "New", "url", 1, "", RequestType::get, "response"));
    EXPECT_NE(a, ApiTool(1, "Old", "url", 0, "", RequestType::get, "response"));
    EXPECT_NE(a, ApiTool(1, "New", "http://x", 0, "", RequestType::get, "response"));
    EXPECT_NE(a, ApiTool(1, "New", "url", 0, "", RequestType::get, "{}"));
}

TEST(ApiTool, EqualRecordsHashAlikeAndServeAsKeys) {
    EXPECT_EQ(storedTab(4).hashCode(), storedTab(4).hashCode());
    EXPECT_EQ(std::hash<ApiTool>{}(ApiTool::newTab()), std::hash<ApiTool>{}(ApiTool::newTab()));

    // Five inserts leave four keys. The second storedTab(1) is a duplicate, while the changed
    // body, id 2 and the id-less tab are each distinct.
    std::unordered_set<ApiTool> keys;
    keys.insert(storedTab(1));
    keys.insert(storedTab(1));
    keys.insert(storedTab(1).copyWith(QStringLiteral("body")));
    keys.insert(storedTab(2));
    keys.insert(ApiTool::newTab());
    EXPECT_EQ(keys.size(), 4u);
}

TEST(ApiTool, ToMapOfANewTab) {
    // Keys follow constructor order, an absent id is a null value, and the method appears as its
    // display text rather than its ordinal.
    const ApiTool::Map map = ApiTool::newTab().toMap();
    ASSERT_EQ(map.size(), 7);
    const QStringList keys = {"id", "title", "url", "index", "reqestBody", "type", "response"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(map[i].first, keys[i]);
    }
    EXPECT_TRUE(map[0].second.isNull());
    EXPECT_EQ(map[3].second.toLongLong(), 0);
    EXPECT_EQ(map[5].second.toString(), "GET");
}

TEST(ApiTool, ToJsonIsCompactAndInKeyOrder) {
    EXPECT_EQ(
        ApiTool::newTab().toJson(),
        R"({"id":null,"title":"New","url":"url","index":0,"reqestBody":"","type":"GET","response":"response"})");

    // The expected output has no spaces. Quote and newline are escaped as \" and \n, while the
    // euro sign stays raw UTF-8.
    const ApiTool tab(12, "New", "url", -3, QString::fromUtf8("\"q\"\n\xE2\x82\xAC"),
                      RequestType::delete_, "response");
    EXPECT_EQ(
        tab.toJson(),
        QString::fromUtf8(
            R"({"id":12,"title":"New","url":"url","index":-3,"reqestBody":"\"q\"\n€","type":"DELETE","response":"response"})"));
}

TEST(ApiTool, TextForm) {
    // The method is written as RequestType.name and an absent id as null; an empty body leaves
    // nothing after its colon.
    EXPECT_EQ(storedTab(3).toString(),
              "ApiTool(id: 3, title: New, url: url, index: 0, reqestBody: , type: RequestType.get, "
              "response: response)");
    // Values are written as they are: placeholders in them are not expanded.
    const ApiTool tab = ApiTool::newTab().copyWith(QStringLiteral("%1 %7"), RequestType::patch);
    EXPECT_EQ(tab.toString(),
              "ApiTool(id: null, title: New, url: url, index: 0, reqestBody: %1 %7, type: "
              "RequestType.patch, response: response)");
}

struct FromTextCase {
    const char* text;
    RequestType expected;
};

class RequestTypeFromText : public testing::TestWithParam<FromTextCase> {};

// Only exact, case-sensitive display texts match. Lower case, a trailing space, a prefix or an
// unknown method fall back to get, which is the only reason "get" yields get.
TEST_P(RequestTypeFromText, MapsExactDisplayTextsAndFallsBackToGet) {
    EXPECT_EQ(requestTypeFromText(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RequestTypeFromText,
    testing::Values(FromTextCase{"GET", RequestType::get}, FromTextCase{"POST", RequestType::post},
                    FromTextCase{"PATCH", RequestType::patch},
                    FromTextCase{"DELETE", RequestType::delete_},
                    FromTextCase{"get", RequestType::get}, FromTextCase{"post", RequestType::get},
                    FromTextCase{"PUT", RequestType::put}, FromTextCase{"HEAD", RequestType::head},
                    FromTextCase{"OPTIONS", RequestType::options},
                    FromTextCase{"put", RequestType::get}, FromTextCase{"TRACE", RequestType::get},
                    FromTextCase{"", RequestType::get}, FromTextCase{"DELETE ", RequestType::get},
                    FromTextCase{"DEL", RequestType::get}));

TEST(RequestType, TextsAndOrdinals) {
    // The ordinals are what store files hold: new methods come after the
    // first four, which keep theirs.
    const char* display[] = {"GET", "POST", "PATCH", "DELETE", "PUT", "HEAD", "OPTIONS"};
    const char* form[] = {"RequestType.get",    "RequestType.post", "RequestType.patch",
                          "RequestType.delete", "RequestType.put",  "RequestType.head",
                          "RequestType.options"};
    // Ties the size of the display table to kRequestTypes at compile time.
    static_assert(kRequestTypes.size() == std::size(display));
    for (int i = 0; i < 7; ++i) {
        const RequestType t = kRequestTypes[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(t), i);
        EXPECT_EQ(requestTypeText(t), display[i]);
        EXPECT_EQ(toString(t), form[i]);
        EXPECT_EQ(requestTypeFromText(requestTypeText(t)), t);
    }
}

}  // namespace
