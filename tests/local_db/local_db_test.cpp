/*
 * Exercises LocalDb over a real store file in the fixture's temporary folder, which is empty at
 * the start of each test. Coroutine methods are run to their end with await(). Writes issued
 * without waiting, such as body updates, are finished by settle() before the file is inspected.
 * Recorder captures listener deliveries as whole lists of ids, so both the number of deliveries
 * and their contents are compared. Later tests damage the file, make it read-only or put a folder
 * at its path, and check what LocalDb reports and which operations still work.
 */
#include "tools/api_playground/store/local_db_repo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "objectdb/object_db_error.h"
#include "tools/api_playground/store/api_tool_g.h"

#include "local_db_fixture.h"

namespace {

using namespace local_db_test;

// Records each delivery to a listener as its list of ids, so lists.size() is the number of
// deliveries. The callback captures this, which is why each test declares the Recorder before the
// Subscription that calls it.
struct Recorder {
    std::vector<Ids> lists;
    std::function<void(const QList<ApiTool>&)> callback() {
        return [this](const QList<ApiTool>& l) { lists.push_back(ids(l)); };
    }
};

TEST_F(LocalDbTest, EmptyStore) {
    EXPECT_TRUE(await(localDb().getAllApiToolInstances()).isEmpty());
    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    // Subscribing delivers the current list once at once, even when it is empty: one delivery
    // holding no ids.
    EXPECT_EQ(rec.lists, (std::vector<Ids>{{}}));
}

// Ids start at 1 in a fresh store. Loading returns only the first thirty, 1 to 30 in id order,
// while the listener's first delivery holds all 31 and ends with id 31.
TEST_F(LocalDbTest, LoadsAtMostThirtyTabsWhileTheLiveQueryHasAll) {
    for (int i = 0; i < 31; ++i) {
        addNew();
    }
    const QList<ApiTool> loaded = await(localDb().getAllApiToolInstances());
    Ids first30;
    for (std::int64_t id = 1; id <= 30; ++id) {
        first30.push_back(id);
    }
    EXPECT_EQ(ids(loaded), first30);

    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(rec.lists[0].size(), 31u);
    EXPECT_EQ(rec.lists[0].back(), 31);
}

TEST_F(LocalDbTest, AddingANewTabAssignsAFreshIdAndAddingItAgainReplaces) {
    ApiTool tab = ApiTool::newTab();
    const std::int64_t id = await(localDb().addApiToolInstance(tab));
    EXPECT_GE(id, 1);
    EXPECT_EQ(tab.id(), id);     // the new id is left in the record
    EXPECT_EQ(stored(id), tab);  // and stored with it
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{id}));

    // The same record again, unchanged or changed, replaces the stored tab.
    EXPECT_EQ(await(localDb().addApiToolInstance(tab)), id);
    // A changed copy keeps the id, so it replaces rather than adds: the list still holds one tab
    // and the stored body becomes "{}".
    ApiTool changed = tab.copyWith(QStringLiteral("{}"));
    EXPECT_EQ(await(localDb().addApiToolInstance(changed)), id);
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{id}));
    EXPECT_EQ(stored(id)->reqestBody(), "{}");

    // A further new tab gets an id greater than the first one's.
    EXPECT_GT(addNew(), id);
}

// Each update changes one field of the record as stored, so a method change survives a later body
// change and the reverse. settle() flushes the queued body write before the method is read back.
TEST_F(LocalDbTest, UpdatesStartFromTheStoredRecord) {
    const std::int64_t id = addNew();
    await(localDb().updateApiToolRequestType(id, RequestType::post));
    await(localDb().updateRequestBody(id, QStringLiteral("{\"a\":1}")));
    settle();
    EXPECT_EQ(stored(id)->type(), RequestType::post);  // the body change kept the method
    await(localDb().updateApiToolRequestType(id, RequestType::patch));
    EXPECT_EQ(stored(id)->reqestBody(), "{\"a\":1}");  // and the other way round
    EXPECT_EQ(stored(id)->type(), RequestType::patch);
    EXPECT_EQ(stored(id)->title(), "New");
}

TEST_F(LocalDbTest, TheLastUpdateIssuedIsWhatStays) {
    const std::int64_t id = addNew();
    // Issued one after another without waiting, as typing does.
    {
        // The three tasks are destroyed unawaited at the end of the block. The test expects their
        // writes to take effect anyway, in the order issued.
        auto a = localDb().updateRequestBody(id, QStringLiteral("{"));
        auto b = localDb().updateApiToolRequestType(id, RequestType::delete_);
        auto c = localDb().updateRequestBody(id, QStringLiteral("{}"));
    }
    // After settle() the record holds the last body and the one method change.
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), "{}");
    EXPECT_EQ(stored(id)->type(), RequestType::delete_);
}

TEST_F(LocalDbTest, UpdatingAMissingTabChangesNothingAndTellsNobody) {
    const std::int64_t id = addNew();
    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    await(localDb().updateRequestBody(id + 1, QStringLiteral("x")));
    await(localDb().updateApiToolRequestType(id + 1, RequestType::post));
    settle();
    // One delivery is only the initial one: updates of the absent id + 1 reported nothing and
    // created no record.
    EXPECT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{id}));

    await(localDb().updateRequestBody(id, QStringLiteral("x")));  // an existing one does
    settle();
    EXPECT_EQ(rec.lists.size(), 2u);
}

TEST_F(LocalDbTest, EveryListenerSeesARemoval) {
    const std::int64_t a = addNew();
    const std::int64_t b = addNew();
    Recorder first, second;
    objectdb::Subscription s1 = await(localDb().listenApiInstances(first.callback()));
    objectdb::Subscription s2 = await(localDb().listenApiInstances(second.callback()));
    await(localDb().removeApiToolInstance(a));
    settle();
    await(localDb().removeApiToolInstance(a));  // already gone: no error, no event
    settle();
    // Each listener saw the initial {a, b} and exactly one change, {b}.
    EXPECT_EQ(first.lists, (std::vector<Ids>{{a, b}, {b}}));
    EXPECT_EQ(second.lists, first.lists);
}

// openDB returns the same Database, named "default", on every call and to a second LocalDb over
// the same folder.
TEST_F(LocalDbTest, OpenUsesTheOneOpenInstance) {
    objectdb::Database* db = await(localDb().openDB());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->name(), "default");
    EXPECT_EQ(await(localDb().openDB()), db);
    LocalDb second(dir_.path());  // a second LocalDb shares it
    EXPECT_EQ(await(second.openDB()), db);
}

TEST_F(LocalDbTest, AFailedOpenFailsEveryOperation) {
    // A folder where the store file should be makes the open fail, so every awaited operation
    // throws ObjectDbError.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("default.sqlite")));
    LocalDb& db = localDb();
    EXPECT_THROW(await(db.getAllApiToolInstances()), objectdb::ObjectDbError);
    ApiTool tab = ApiTool::newTab();
    EXPECT_THROW(await(db.addApiToolInstance(tab)), objectdb::ObjectDbError);
    EXPECT_THROW(await(db.listenApiInstances([](const QList<ApiTool>&) {})),
                 objectdb::ObjectDbError);
    EXPECT_THROW(await(db.removeApiToolInstance(1)), objectdb::ObjectDbError);
    EXPECT_THROW(await(db.updateRequestBody(1, {})), objectdb::ObjectDbError);
    // Not waited for, as the controller does: the failure goes nowhere.
    db.updateApiToolRequestType(1, RequestType::post);
}

// With an instance named "other" open and none named "default", LocalDb is expected to throw
// rather than use it. It is closed by hand because TearDown closes only "default".
TEST_F(LocalDbTest, AnotherInstanceWithoutDefaultIsAnError) {
    auto other = objectdb::Database::open(QStringLiteral("other"), dir_.path(), {});
    EXPECT_THROW(await(localDb().getAllApiToolInstances()), objectdb::ObjectDbError);
    other->close();
}

TEST_F(LocalDbTest, BodyChangesAreReportedSavedOrNotSaved) {
    const std::int64_t id = addNew();
    std::vector<LocalDb::BodySaveReport> reports;
    localDb().setBodySaveListener([&](const LocalDb::BodySaveReport& r) { reports.push_back(r); });

    // Not awaited: the outcome is read from the listener after settle(). A saved body gives saved
    // true and an empty error.
    localDb().updateRequestBody(id, QStringLiteral("{\"kept\": true}"));
    settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, id);
    EXPECT_TRUE(reports[0].saved);
    EXPECT_TRUE(reports[0].error.isEmpty());

    // Past the 16 MiB a stored text may have: reported, the stored body stays.
    localDb().updateRequestBody(id, QString(17 * 1024 * 1024, 'x'));
    // A second report shows the oversized write was reported rather than dropped. The title check
    // shows no other field was touched.
    settle();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].saved);
    EXPECT_TRUE(reports[1].error.contains("16 MiB")) << reports[1].error.toStdString();
    EXPECT_EQ(stored(id)->reqestBody(), "{\"kept\": true}");
    EXPECT_EQ(stored(id)->title(), "New");

    // A tab closed before its body is written: nothing stored, nothing said.
    await(localDb().removeApiToolInstance(id));
    localDb().updateRequestBody(id, QStringLiteral("late"));
    settle();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_FALSE(stored(id).has_value());
}

// Fifty alternating body and method changes, none awaited. The last body is "49" and the last
// method is kRequestTypes[49 % 4], that is kRequestTypes[1], so neither kind of write put back a
// stale record over the other.
TEST_F(LocalDbTest, BodyAndMethodChangesInterleavedKeepBoth) {
    const std::int64_t id = addNew();
    for (int i = 0; i < 50; ++i) {
        localDb().updateRequestBody(id, QString::number(i));
        localDb().updateApiToolRequestType(id, kRequestTypes[static_cast<std::size_t>(i % 4)]);
    }
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), "49");
    EXPECT_EQ(stored(id)->type(), kRequestTypes[49 % 4]);
}

// inside is true only while the callback runs, so a delivery made from within its own add or
// remove fails the first expectation. await() in the callback runs the event loop, which is where
// such a nested delivery would happen.
TEST_F(LocalDbTest, AListenerThatWritesIsToldAgainLaterNotInsideItsWrite) {
    const std::int64_t first = addNew();
    std::vector<Ids> lists;
    bool inside = false;
    objectdb::Subscription sub = await(localDb().listenApiInstances([&](const QList<ApiTool>& l) {
        EXPECT_FALSE(inside) << "delivered inside the listener's own write";
        lists.push_back(ids(l));
        inside = true;
        if (lists.size() == 1) {
            ApiTool tab = ApiTool::newTab();  // a write from the first delivery
            await(localDb().addApiToolInstance(tab));
        } else if (lists.size() == 2) {
            await(localDb().removeApiToolInstance(first));  // a close mark's own handler
        }
        inside = false;
    }));
    settle();
    // Three deliveries in order. The initial one is {first}. After the add it is {first, first +
    // 1}, the new tab taking the next id. After the removal it is {first + 1}.
    EXPECT_EQ(lists, (std::vector<Ids>{{first}, {first, first + 1}, {first + 1}}));
}

TEST_F(LocalDbTest, ADamagedStoreFileIsNamedOnceForTheScreens) {
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("default.sqlite"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8192 bytes of 'z' are not an SQLite file, so opening finds the store damaged.
        f.write(QByteArray(8192, 'z'));
    }
    // Output during the open is captured only to keep it out of the test log; it is not checked.
    testing::internal::CaptureStderr();
    LocalDb& db = localDb();
    testing::internal::GetCapturedStderr();
    // The damaged file was renamed to a path starting with the store path plus ".damaged-". That
    // path is handed out once, and the open still succeeds with a new, empty store.
    const std::optional<QString> movedTo = db.takeMovedAsideStore();
    ASSERT_TRUE(movedTo.has_value());
    EXPECT_TRUE(movedTo->startsWith(path + ".damaged-")) << movedTo->toStdString();
    EXPECT_TRUE(QFileInfo::exists(*movedTo));
    EXPECT_FALSE(db.takeMovedAsideStore().has_value());  // once
    EXPECT_FALSE(db.openFailure().has_value());
    EXPECT_TRUE(await(db.getAllApiToolInstances()).isEmpty());
}

TEST_F(LocalDbTest, ATabWithADamagedRecordIsSkippedAndTheRestShown) {
    const std::int64_t a = addNew();
    const std::int64_t b = addNew();
    const std::int64_t c = addNew();
    await(localDb().updateApiToolRequestType(b, RequestType::post));

    // Something else writes malformed UTF-8 into b's title while the store
    // is open. (Found at open, it moves the whole file aside: see the
    // objectdb tests.)
    sqlite3* raw = nullptr;
    // A second SQLite connection to the same file, while LocalDb keeps it open.
    ASSERT_EQ(sqlite3_open(QDir(dir_.path()).filePath("default.sqlite").toUtf8().constData(), &raw),
              SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(raw, "SELECT data FROM objects WHERE id=?", -1, &read, nullptr);
    sqlite3_bind_int64(read, 1, b);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    QByteArray data(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                    sqlite3_column_bytes(read, 0));
    sqlite3_finalize(read);
    // The title "New" lies as plain bytes in the record. Its second byte becomes 0xFF, which never
    // occurs in UTF-8, so the title no longer decodes.
    const qsizetype title = data.indexOf("New");
    ASSERT_GE(title, 0);
    data[title + 1] = '\xFF';
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(raw, "UPDATE objects SET data=? WHERE id=?", -1, &write, nullptr);
    // SQLITE_STATIC suffices: data stays alive until the statement is stepped and finalised.
    sqlite3_bind_blob(write, 1, data.constData(), static_cast<int>(data.size()), SQLITE_STATIC);
    sqlite3_bind_int64(write, 2, b);
    ASSERT_EQ(sqlite3_step(write), SQLITE_DONE);
    sqlite3_finalize(write);
    sqlite3_close(raw);

    testing::internal::CaptureStderr();
    // Both the one-off read and the listener skip b and show a and c. The message naming b as a
    // damaged object is looked for in the captured output.
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{a, c}));
    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rec.lists, (std::vector<Ids>{{a, c}}));
    EXPECT_NE(err.find("damaged object " + std::to_string(b)), std::string::npos) << err;
}

TEST_F(LocalDbTest, AStoreThatCannotOpenSaysWhyAndBodiesAreReportedNotSaved) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("default.sqlite")));
    LocalDb& db = localDb();
    // A folder at the store path makes openFailure() hold a non-empty reason.
    ASSERT_TRUE(db.openFailure().has_value());
    EXPECT_FALSE(db.openFailure()->isEmpty());
    std::vector<LocalDb::BodySaveReport> reports;
    db.setBodySaveListener([&](const LocalDb::BodySaveReport& r) { reports.push_back(r); });
    db.updateRequestBody(4, QStringLiteral("x"));
    // No settle() before this check: with no store open, the unsaved report for id 4 arrives
    // during the call itself.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, 4);
    EXPECT_FALSE(reports[0].saved);
}

TEST_F(LocalDbTest, AReadOnlyStoreShowsItsTabsRefusesChangesAndSaysSo) {
    const std::int64_t a = addNew();
    const std::int64_t b = addNew();
    // Closing the instance and dropping the LocalDb lets the next localDb() reopen the file after
    // its mode is set to owner read only, 0400.
    objectdb::Database::instance(QStringLiteral("default"))->close();
    localDb_.reset();
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("default.sqlite"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are kept, to prove afterwards that nothing was written to it.
    const QByteArray bytes = file.readAll();

    LocalDb& db = localDb();
    // A read-only file is not an open failure: the tabs load and only writes fail.
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_FALSE(db.openFailure().has_value());
    EXPECT_EQ(ids(await(db.getAllApiToolInstances())), (Ids{a, b}));

    ApiTool tab = ApiTool::newTab();
    EXPECT_THROW(await(db.addApiToolInstance(tab)), objectdb::ObjectDbError);
    EXPECT_THROW(await(db.removeApiToolInstance(a)), objectdb::ObjectDbError);
    EXPECT_THROW(await(db.updateApiToolRequestType(a, RequestType::post)), objectdb::ObjectDbError);
    std::vector<LocalDb::BodySaveReport> reports;
    db.setBodySaveListener([&](const LocalDb::BodySaveReport& r) { reports.push_back(r); });
    // This write throws to no caller; its failure comes as a report whose error mentions
    // read-only.
    db.updateRequestBody(b, QStringLiteral("{}"));
    settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, b);
    EXPECT_FALSE(reports[0].saved);
    EXPECT_TRUE(reports[0].error.contains(QStringLiteral("read-only")))
        << reports[0].error.toStdString();

    EXPECT_EQ(ids(await(db.getAllApiToolInstances())), (Ids{a, b}));
    EXPECT_EQ(stored(b)->reqestBody(), ApiTool::newTab().reqestBody());
    objectdb::Database::instance(QStringLiteral("default"))->close();
    file.seek(0);
    // The bytes are the same and the mode is still 0400 after closing, so the store neither wrote
    // the file nor restored write permission.
    EXPECT_EQ(file.readAll(), bytes);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0400u);  // not made writable again
}

// HOME points at a temporary folder and QStandardPaths test mode is on, so the application data
// folder and its store land under that folder. Both settings are restored at the end.
TEST(LocalDbProvider, CreatesOneLocalDbInTheApplicationDataDirectory) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    {
        provider::ProviderContainer container;
        LocalDb& db = container.read(localDbProvider);
        EXPECT_EQ(&container.read(localDbProvider), &db);
        ApiTool tab = ApiTool::newTab();
        const std::int64_t id = await(db.addApiToolInstance(tab));
        EXPECT_EQ(id, 1);
        const QString path = await(db.openDB())->path();
        EXPECT_TRUE(path.startsWith(home.path())) << path.toStdString();
        EXPECT_TRUE(path.endsWith("/default.sqlite"));
        // A plain TEST has no fixture TearDown, so the "default" instance is closed here before
        // the container goes.
        objectdb::Database::instance(QStringLiteral("default"))->close();
    }
    QStandardPaths::setTestModeEnabled(false);
    qputenv("HOME", oldHome);
}

}  // namespace
