/*
 * Tests how opening a store reacts to a damaged file. Each parameterized case writes 200 notes,
 * closes the store and damages the file in one way. It then expects open() to move the file aside
 * byte for byte, name both paths on stderr and start an empty store. Further tests check four
 * things: the write-ahead log moves with the file, an empty file is an empty store, an unopenable
 * path stays in place and open() throws, and a single damaged object is skipped in lists but kept
 * on disk. movedAsideTo() reports where the file went.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "objectdb/object_db_error.h"
#include "store_fixture.h"

namespace {

// Makes a foreign SQLite database at path.
void writeForeignDatabase(const QString& path) {
    // Writes a valid SQLite file that holds only table t, so it opens as a database but not as
    // this store.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One way of damaging the store file; name also becomes the test instance name through the
// generator passed as the last argument of INSTANTIATE_TEST_SUITE_P.
struct Damage {
    const char* name;
    // Turns a closed store holding objects 1..200 (or nothing) into the damaged file.
    std::function<void(const QString& path)> apply;
};

class DamagedStore : public StoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideAndAFreshStoreStarts) {
    open();
    // 200 notes of 100 characters make the file large enough that the PageOverwritten case finds
    // more than three 4096-byte blocks.
    db_->writeTxnSync([&] {
        for (int i = 0; i < 200; ++i) {
            Note n{std::nullopt, i, QString(100, 'x')};
            notes().put(n);
        }
    });
    // Closing and dropping the handle first releases the file, so apply() can rewrite it and the
    // next open() reads it from disk.
    db_->close();
    db_.reset();
    GetParam().apply(storePath());
    // Kept to show that the moved-aside file holds exactly what apply() left.
    const QByteArray damaged = readAll(storePath());

    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(notes().count(), 0u);
    // Id 1 again shows the fresh store carried no last id over from the damaged file.
    EXPECT_EQ(put({std::nullopt, 1, "fresh"}), 1);

    const QStringList aside =
        QDir(dir_.path()).entryList({QStringLiteral("default.sqlite.damaged-*")}, QDir::Files);
    ASSERT_FALSE(aside.isEmpty());
    // The name that ends in a digit is the data file itself; a log moved beside it ends in -wal
    // and is filtered out.
    const QString movedTo =
        QDir(dir_.path()).filePath(aside.filter(QRegularExpression("\\d$")).value(0));
    EXPECT_EQ(readAll(movedTo), damaged);  // kept byte for byte
    EXPECT_NE(err.find(storePath().toStdString()), std::string::npos) << err;
    EXPECT_NE(err.find(movedTo.toStdString()), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    testing::Values(Damage{"Garbage", [](const QString& p) { writeAll(p, QByteArray(5000, 'g')); }},
                    Damage{"ForeignDatabase",
                           [](const QString& p) {
                               // Removed first, or sqlite3_open would open the existing store and
                               // add table t to it.
                               QFile::remove(p);
                               writeForeignDatabase(p);
                           }},
                    Damage{"TruncatedToHalf",
                           [](const QString& p) {
                               QByteArray b = readAll(p);
                               writeAll(p, b.left(b.size() / 2));
                           }},
                    Damage{"PageOverwritten",
                           [](const QString& p) {
                               QByteArray b = readAll(p);
                               // The file must hold more than three blocks so that the whole block
                               // at offset 8192 exists to be overwritten.
                               ASSERT_GT(b.size(), 3 * 4096);
                               b.replace(2 * 4096, 4096, QByteArray(4096, '\xA5'));
                               writeAll(p, b);
                           }},
                    Damage{"IncompatibleLayout",
                           [](const QString& p) {
                               // Declare "count" as a text over the stored objects.
                               auto db = objectdb::Database::open(
                                   QStringLiteral("probe"), QFileInfo(p).path(),
                                   {noteSchemaClashing().descriptor});
                               // The probe store is closed so its file can be renamed over the
                               // store path, where it declares count with the clashing type.
                               db->close();
                               QFile::remove(p);
                               QFile::rename(QFileInfo(p).path() + "/probe.sqlite", p);
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TheLogOfADamagedStoreMovesWithIt) {
    open();
    put({std::nullopt, 1, "in the log"});
    db_->close();
    db_.reset();
    // A log file next to garbage: replaying it into the new store would be wrong.
    writeAll(storePath(), QByteArray(4096, 'g'));
    writeAll(storePath() + "-wal", QByteArray(100, 'w'));
    testing::internal::CaptureStderr();
    open();
    testing::internal::GetCapturedStderr();
    // Zero objects shows the log was not replayed into the fresh store.
    EXPECT_EQ(notes().count(), 0u);
    const QStringList logs =
        QDir(dir_.path()).entryList({QStringLiteral("default.sqlite.damaged-*-wal")}, QDir::Files);
    // Exactly one moved log with the same 100 bytes shows the log was renamed alongside the data
    // file.
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(readAll(QDir(dir_.path()).filePath(logs[0])), QByteArray(100, 'w'));
}

TEST_F(StoreTest, AnEmptyFileIsAnEmptyStore) {
    writeAll(storePath(), QByteArray());
    testing::internal::CaptureStderr();
    open();
    // No stderr output at all: an empty file is not treated as damage.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(put({std::nullopt, 1, {}}), 1);
}

TEST_F(StoreTest, AFileThatCannotBeOpenedAtAllIsLeftAlone) {
    // A directory where the store file belongs: not damage, so nothing moves.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("default.sqlite")));
    EXPECT_THROW(open(), objectdb::ObjectDbError);
    EXPECT_TRUE(QFileInfo(storePath()).isDir());
    EXPECT_TRUE(
        QDir(dir_.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::AllEntries).isEmpty());
    // A failed open must not leave a registered instance behind.
    EXPECT_FALSE(objectdb::Database::anyInstanceOpen());
}

}  // namespace

namespace {

using Ids = std::vector<std::int64_t>;

TEST_F(StoreTest, ADamagedObjectIsLeftOutOfListsNamedOnceAndKept) {
    open();
    for (const char* text : {"one", "two", "three"}) {
        put({std::nullopt, 0, QString::fromLatin1(text)});
    }
    // breakStoredText returns the damaged bytes of object 2 so they can be compared once the store
    // is closed.
    const QByteArray broken = breakStoredText(2, "two");

    testing::internal::CaptureStderr();
    Ids listed;
    // watch() delivers once before returning, so listed is already filled on the next line.
    objectdb::Subscription sub = notes().watch([&](const QList<Note>& l) {
        listed.clear();
        for (const Note& n : l) {
            listed.push_back(*n.id);
        }
    });
    EXPECT_EQ(listed, (Ids{1, 3}));
    EXPECT_EQ(notes().findAll().size(), 2);
    put({std::nullopt, 0, "four"});  // later deliveries leave it out as well
    deliver();
    EXPECT_EQ(listed, (Ids{1, 3, 4}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged object 2 of"), std::string::npos) << err;
    // Searching again from one past the first match must find no second mention.
    EXPECT_EQ(err.find("damaged object 2", err.find("damaged object 2") + 1), std::string::npos)
        << "named more than once: " << err;

    EXPECT_THROW(notes().get(2), objectdb::ObjectDbError);  // a read of it alone still fails
    db_->close();
    db_.reset();
    EXPECT_EQ(storedBytes(2), broken);  // untouched
}

TEST_F(StoreTest, OpenSaysWhereADamagedFileWent) {
    open();
    // A clean open moves nothing, so movedAsideTo() is empty.
    EXPECT_FALSE(db_->movedAsideTo().has_value());
    db_->close();
    db_.reset();
    writeAll(storePath(), QByteArray(5000, 'g'));
    testing::internal::CaptureStderr();
    open();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(db_->movedAsideTo().has_value());
    EXPECT_EQ(readAll(*db_->movedAsideTo()), QByteArray(5000, 'g'));
}

}  // namespace
