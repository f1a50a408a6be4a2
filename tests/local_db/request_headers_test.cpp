/*
 * Tests how the local store keeps each tab's header rows. replaceRequestHeaders writes a tab's
 * whole list and getRequestHeaders reads it back, while removeApiToolInstance must take the rows
 * away with the tab. Each test gets tab ids from addNew, runs the store's asynchronous calls
 * through await, and often calls restart so that reads come from what was stored. Other tests
 * cover updateRequestHeaders for rapid edits, a store that holds only the tab collection, a
 * damaged stored row list, and the file modes of a new or existing store.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "local_db_fixture.h"
#include "tools/api_playground/store/api_tool_headers.h"

namespace {

using namespace local_db_test;

// The rows repeat a name (Cookie), include one row whose third field is false, and end with a
// value holding quotes, a semicolon, a non-ASCII letter and a newline. The tests compare whole
// lists, so order, repeats, flags and every character must come back exactly as written.
const RequestHeaders kRows = {
    {QStringLiteral("Authorization"), QStringLiteral("Bearer s3cr3t"), true},
    {QStringLiteral("Cookie"), QStringLiteral("a=1"), true},
    {QStringLiteral("X-Off"), QStringLiteral("not sent"), false},
    {QStringLiteral("Cookie"), QStringLiteral(u"b=\"2\"; \u00e9\n"), true},
};

using RequestHeadersTest = LocalDbTest;

// A second tab with rows of its own shows that, after the restart, neither tab reads the other's
// rows.
TEST_F(RequestHeadersTest, RowsSurviveARestartInOrderWithRepeatsAndMarks) {
    const std::int64_t tab = addNew();
    const std::int64_t other = addNew();
    await(localDb().replaceRequestHeaders(tab, kRows));
    await(
        localDb().replaceRequestHeaders(other, {{QStringLiteral("A"), QStringLiteral("1"), true}}));
    restart();
    EXPECT_EQ(await(localDb().getRequestHeaders(tab)), kRows);
    EXPECT_EQ(await(localDb().getRequestHeaders(other)),
              (RequestHeaders{{QStringLiteral("A"), QStringLiteral("1"), true}}));
}

TEST_F(RequestHeadersTest, ReplacingLeavesOnlyTheNewRows) {
    const std::int64_t tab = addNew();
    await(localDb().replaceRequestHeaders(tab, kRows));
    // The only row kept is the one whose flag is false. An equal read proves the earlier three
    // rows were dropped rather than merged with the new ones.
    const RequestHeaders fewer = {kRows[2]};
    await(localDb().replaceRequestHeaders(tab, fewer));
    EXPECT_EQ(await(localDb().getRequestHeaders(tab)), fewer);
    // An empty list leaves the tab with no rows, and the read gives an empty list.
    await(localDb().replaceRequestHeaders(tab, {}));
    EXPECT_TRUE(await(localDb().getRequestHeaders(tab)).isEmpty());
}

TEST_F(RequestHeadersTest, RowsGoWithTheirTabAndNeverOutliveIt) {
    const std::int64_t closed = addNew();
    const std::int64_t kept = addNew();
    await(localDb().replaceRequestHeaders(closed, kRows));
    await(localDb().replaceRequestHeaders(kept, kRows));
    await(localDb().removeApiToolInstance(closed));

    // The raw collection is checked directly, since a read through getRequestHeaders could give an
    // empty list whether or not an object still exists.
    objectdb::Database& db = *await(localDb().openDB());
    EXPECT_FALSE(apiToolHeaders(db).get(closed).has_value());
    EXPECT_EQ(await(localDb().getRequestHeaders(kept)), kRows);
    // A late write for the closed tab (the editor saving as it closes) stores nothing.
    await(localDb().replaceRequestHeaders(closed, kRows));
    // addNew never produced 999, so this write targets no tab at all.
    await(localDb().replaceRequestHeaders(999, kRows));
    // A count of one means neither late write created an object; only the kept tab's rows remain.
    EXPECT_EQ(apiToolHeaders(db).count(), 1u);
}

TEST_F(RequestHeadersTest, EveryEditIsStoredAndTheLastOneWins) {
    const std::int64_t tab = addNew();
    const std::int64_t closed = addNew();
    std::vector<QString> notSaved;
    auto onNotSaved = [&notSaved](const QString& why) { notSaved.push_back(why); };
    // As typing into a new row does: the first edit creates the rows, the
    // others replace them while earlier ones may still wait.
    RequestHeaders rows;
    const QString name = QStringLiteral("Authorization");
    // This writes each prefix of the name in turn, "A", "Au", up to all 13 letters, so the store
    // receives 13 replacing edits of one row.
    for (qsizetype n = 1; n <= name.size(); ++n) {
        rows = {{name.left(n), QString(), true}};
        await(localDb().updateRequestHeaders(tab, rows, onNotSaved));
    }
    rows << RequestHeader{QStringLiteral("X-Off"), QStringLiteral("1"), false};
    await(localDb().updateRequestHeaders(tab, rows, onNotSaved));
    await(localDb().updateRequestHeaders(closed, kRows, onNotSaved));
    await(localDb().updateRequestHeaders(closed, {kRows[0]}, onNotSaved));
    // Closing the tab while its last edit may still wait: nothing is left.
    await(localDb().removeApiToolInstance(closed));
    // Waits for the queued edits to finish before the restart, so that the checks see everything
    // that was stored.
    settle();
    restart();

    EXPECT_EQ(await(localDb().getRequestHeaders(tab)), rows);
    objectdb::Database& db = *await(localDb().openDB());
    EXPECT_FALSE(apiToolHeaders(db).get(closed).has_value());
    EXPECT_EQ(apiToolHeaders(db).count(), 1u);
    // No edit called onNotSaved, including those for the tab that closed while its edits may still
    // have been waiting.
    EXPECT_TRUE(notSaved.empty());
}

TEST_F(RequestHeadersTest, AStoreOfTheTabsAloneOpensAndKeepsItsTabsByteForByte) {
    // A store file as the application wrote it before header rows existed:
    // opened with the tab collection only.
    std::int64_t first = 0;
    {
        // The store is opened with the tab descriptor only, so the file holds no header collection
        // yet.
        auto old = objectdb::Database::open(QStringLiteral("default"), dir_.path(),
                                            {apiToolSchema().descriptor});
        old->writeTxnSync([&] {
            ApiTool tab = ApiTool::newTab();
            first = apiTools(*old).put(tab);
            ApiTool posted = ApiTool::newTab().copyWith(QStringLiteral(u"{\"a\": \"\u00e9\"}"),
                                                        RequestType::post);
            apiTools(*old).put(posted);
        });
        old->close();
    }
    const std::int64_t tabCollection = apiToolSchema().descriptor.id;
    // A snapshot of the tab collection's stored rows, taken before the current code has opened the
    // file.
    const StoredRows before = storedRows(storeFile(), tabCollection);
    ASSERT_EQ(before.size(), 2u);

    // The two tabs put above have consecutive ids, first and first + 1.
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{first, first + 1}));
    await(localDb().replaceRequestHeaders(first, kRows));
    await(localDb().replaceRequestHeaders(first + 1, kRows));
    restart();

    // After header rows are added and the store reopens, the tab rows must match the snapshot
    // exactly, so adding the header collection rewrote no tab.
    EXPECT_EQ(storedRows(storeFile(), tabCollection), before);
    EXPECT_EQ(storedRows(storeFile(), apiToolHeadersSchema().descriptor.id).size(), 2u);
    EXPECT_EQ(await(localDb().getRequestHeaders(first + 1)), kRows);
    const QList<ApiTool> tabs = await(localDb().getAllApiToolInstances());
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[1].type(), RequestType::post);
}

// The row list is JSON whose name is a number rather than a string. The read must return no rows
// and write a line naming the object's id to standard error.
TEST_F(RequestHeadersTest, DamagedRowsReadAsNoneAndAreNamed) {
    const std::int64_t tab = addNew();
    objectdb::Database& db = *await(localDb().openDB());
    const objectdb::ObjectLayout& layout = db.layout(apiToolHeadersSchema().descriptor.id);
    // The raw object is built by hand with the collection's own layout, so only the row text is
    // unreadable.
    objectdb::ObjectWriter writer(layout.fixedSize(), 64);
    writer.writeString(layout.offsets()[api_tool_headers_g::kRows], u"[{\"name\": 1}]");
    db.writeTxnSync([&] {
        db.putObject(apiToolHeadersSchema().descriptor.id, tab, writer.fixedSize(), writer.bytes());
    });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(await(localDb().getRequestHeaders(tab)).isEmpty());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged object " + std::to_string(tab)), std::string::npos) << err;
    // New rows replace the damaged ones.
    await(localDb().replaceRequestHeaders(tab, kRows));
    EXPECT_EQ(await(localDb().getRequestHeaders(tab)), kRows);
}

TEST_F(RequestHeadersTest, ANewStoreIsReadableByItsUserOnly) {
    // The folder does not exist yet, so the store creates it, and its mode comes from that
    // creation.
    const QString folder = QDir(dir_.path()).filePath(QStringLiteral("data/Quorvane"));
    localDb_ = std::make_unique<LocalDb>(folder);
    const std::int64_t tab = addNew();
    await(localDb().replaceRequestHeaders(tab, kRows));
    const QString file = QDir(folder).filePath(QStringLiteral("default.sqlite"));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    // The log file must exist first, or checking its mode would show nothing.
    ASSERT_TRUE(QFile::exists(file + "-wal"));
    EXPECT_EQ(modeOf(file + "-wal"), 0600u);
    EXPECT_EQ(modeOf(file + "-shm"), 0600u);
}

// The modes are loosened to 0755 and 0644 after the store exists. The next open must set them back
// to 0700 and 0600.
TEST_F(RequestHeadersTest, AnExistingStoreIsTightenedOnOpen) {
    addNew();
    restart();
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(storeFile()).constData(), 0644), 0);
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())).size(), 1u);
    EXPECT_EQ(modeOf(dir_.path()), 0700u);
    EXPECT_EQ(modeOf(storeFile()), 0600u);
}

}  // namespace
