// Each tab's URL as typed and its params rows, stored beside the tab.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "local_db_fixture.h"
#include "tools/api_playground/store/api_environments_g.h"
#include "tools/api_playground/store/api_tool_headers.h"
#include "tools/api_playground/store/api_tool_params.h"

namespace {

using namespace local_db_test;

// The URL is stored as typed, with its {{base}} placeholder, percent escapes, fragment, space and
// non-ASCII letter. It is compared character for character.
const QString kUrl = QStringLiteral(u"{{base}}/items?q=a%20b%26c&page=2#top \u00e9");
// Values here are decoded ("a b&c"). The "debug" row is not in the URL and its flag is false, so
// the rows and the URL are stored side by side, not derived from each other.
const QueryParams kParamRows = {
    {QStringLiteral("q"), QStringLiteral("a b&c"), true},
    {QStringLiteral("debug"), QStringLiteral("1"), false},
    {QStringLiteral("page"), QStringLiteral("2"), true},
};

using RequestParamsTest = LocalDbTest;

// There are three tabs: one with a URL and rows, one with a URL and an empty list, and one never
// written, whose read gives no value rather than an empty object.
TEST_F(RequestParamsTest, UrlAndRowsSurviveARestartWithTheDisabledRows) {
    const std::int64_t tab = addNew();
    const std::int64_t other = addNew();
    const std::int64_t untouched = addNew();
    await(localDb().updateRequestParams(tab, kUrl, kParamRows));
    await(localDb().updateRequestParams(other, QStringLiteral("http://o/"), {}));
    restart();
    EXPECT_EQ(await(localDb().getRequestParams(tab)), (ApiToolParams{tab, kUrl, kParamRows}));
    EXPECT_EQ(await(localDb().getRequestParams(other)),
              (ApiToolParams{other, QStringLiteral("http://o/"), {}}));
    EXPECT_FALSE(await(localDb().getRequestParams(untouched)).has_value());
    // The tab's own record keeps its url property as it was.
    EXPECT_EQ(stored(tab)->url(), ApiTool::newTab().url());
}

// The edits go through the updateRequestParams overload that takes an onNotSaved callback. A
// failed save would show up in notSaved, which must stay empty.
TEST_F(RequestParamsTest, EveryEditIsStoredTheLastWinsAndNothingOutlivesItsTab) {
    const std::int64_t tab = addNew();
    const std::int64_t closed = addNew();
    std::vector<QString> notSaved;
    auto onNotSaved = [&notSaved](const QString& why) { notSaved.push_back(why); };
    // As typing into the URL field does: the first edit creates the object,
    // the others replace it while earlier ones may still wait.
    const QString typed = QStringLiteral("http://h/?q=1");
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        await(localDb().updateRequestParams(tab, typed.left(n), {}, onNotSaved));
    }
    await(localDb().updateRequestParams(tab, typed, kParamRows, onNotSaved));
    await(localDb().updateRequestParams(closed, kUrl, kParamRows, onNotSaved));
    await(localDb().updateRequestParams(closed, typed, kParamRows, onNotSaved));
    // Closing the tab while its last edit may still wait: nothing is left.
    await(localDb().removeApiToolInstance(closed));
    // A late write for the closed tab or for no tab at all stores nothing.
    await(localDb().updateRequestParams(closed, kUrl, kParamRows, onNotSaved));
    await(localDb().updateRequestParams(999, kUrl, kParamRows, onNotSaved));
    // Waits for queued edits before the restart, so that the count below covers every write that
    // was made.
    settle();
    restart();

    EXPECT_EQ(await(localDb().getRequestParams(tab)), (ApiToolParams{tab, typed, kParamRows}));
    objectdb::Database& db = *await(localDb().openDB());
    EXPECT_FALSE(apiToolParams(db).get(closed).has_value());
    // One object in all: the live tab's. Neither the closed tab nor 999 left anything.
    EXPECT_EQ(apiToolParams(db).count(), 1u);
    EXPECT_TRUE(notSaved.empty());
}

TEST_F(RequestParamsTest, AStoreFromBeforeParamsOpensWithEveryTabRowAndBodyIntact) {
    // A store as the application wrote it before URLs and params were kept:
    // tabs, their header rows and the environments.
    const RequestHeaders rows = {{QStringLiteral("Accept"), QStringLiteral("{{type}}"), true},
                                 {QStringLiteral("X-Off"), QStringLiteral("1"), false}};
    const QString body = QStringLiteral(u"{\"a\": \"{{base}} \u00e9\"}");
    // The store is written with the tab, header, environment and global-variable descriptors only.
    // It returns the ids of a plain tab and a POST tab with a body.
    const auto [first, posted] = writeEarlierStore(
        dir_.path(),
        {apiToolSchema().descriptor, apiToolHeadersSchema().descriptor,
         apiEnvironmentSchema().descriptor, apiGlobalVariablesSchema().descriptor},
        body, rows);
    const StoredRows tabsBefore = storedRows(storeFile(), apiToolSchema().descriptor.id);
    const StoredRows rowsBefore = storedRows(storeFile(), apiToolHeadersSchema().descriptor.id);
    ASSERT_EQ(tabsBefore.size(), 2u);
    // One header object exists because the rows were written for one tab only.
    ASSERT_EQ(rowsBefore.size(), 1u);

    const QList<ApiTool> tabs = await(localDb().getAllApiToolInstances());
    ASSERT_EQ(ids(tabs), (Ids{first, posted}));
    EXPECT_EQ(tabs[1].reqestBody(), body);
    EXPECT_EQ(tabs[1].type(), RequestType::post);
    EXPECT_EQ(await(localDb().getRequestHeaders(posted)), rows);
    // Neither tab has params in this store, so both reads give no value rather than an empty
    // object.
    EXPECT_FALSE(await(localDb().getRequestParams(first)).has_value());
    EXPECT_FALSE(await(localDb().getRequestParams(posted)).has_value());
    await(localDb().updateRequestParams(posted, kUrl, kParamRows));
    restart();

    // After params are written and the store reopens, the stored tab and header rows must match
    // their snapshots exactly.
    EXPECT_EQ(storedRows(storeFile(), apiToolSchema().descriptor.id), tabsBefore);
    EXPECT_EQ(storedRows(storeFile(), apiToolHeadersSchema().descriptor.id), rowsBefore);
    EXPECT_EQ(await(localDb().getRequestParams(posted)), (ApiToolParams{posted, kUrl, kParamRows}));
    EXPECT_EQ(await(localDb().getRequestHeaders(posted)), rows);
    EXPECT_EQ(await(localDb().getAllApiToolInstances()).size(), 2);
}

// The URL in the hand-built object is valid, but the row list is not. The whole object must read
// as no value, and the damage is reported with the tab's id on standard error.
TEST_F(RequestParamsTest, DamagedParamsReadAsNoneAndAreNamed) {
    const std::int64_t tab = addNew();
    objectdb::Database& db = *await(localDb().openDB());
    const objectdb::ObjectLayout& layout = db.layout(apiToolParamsSchema().descriptor.id);
    objectdb::ObjectWriter writer(layout.fixedSize(), 64);
    writer.writeString(layout.offsets()[api_tool_params_g::kRows], u"[{\"name\": 1}]");
    writer.writeString(layout.offsets()[api_tool_params_g::kUrl], u"http://h/");
    db.writeTxnSync([&] {
        db.putObject(apiToolParamsSchema().descriptor.id, tab, writer.fixedSize(), writer.bytes());
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(await(localDb().getRequestParams(tab)).has_value());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged object " + std::to_string(tab)), std::string::npos) << err;
    // The next edits replace the damaged object, the later ones on the writer.
    std::vector<QString> notSaved;
    auto onNotSaved = [&notSaved](const QString& why) { notSaved.push_back(why); };
    // The first edit replaces the damaged object, and the second must then replace that one, so
    // the later read shows only the last edit.
    await(localDb().updateRequestParams(tab, QStringLiteral("http://h/?a"), {}, onNotSaved));
    await(localDb().updateRequestParams(tab, kUrl, kParamRows, onNotSaved));
    settle();
    EXPECT_EQ(await(localDb().getRequestParams(tab)), (ApiToolParams{tab, kUrl, kParamRows}));
    EXPECT_TRUE(notSaved.empty());
}

}  // namespace
