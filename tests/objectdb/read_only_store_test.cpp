/*
 * Checks how the store treats Unix permission bits when it opens. Each test writes a store,
 * changes the modes of the file and folder with chmod, and opens the store again. It then compares
 * the modes, the read-only flag and the file bytes with what was there before. The StoreModes rows
 * list the folder and file modes before and after each open. The other tests check four things
 * about a read-only store: it reads everything, including commits in a log left by a crash; it
 * refuses direct and background writes; it fails on damage without moving the file; and it never
 * creates a missing store.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include <QDir>
#include <QFile>

#include "objectdb/object_db_error.h"
#include "store_fixture.h"

// The owner's own mode bits are theirs: the store narrows what group and
// others may do, never widens what the owner took away, and opens a store
// without the owner's write bit for reading only. Decided from the modes, so
// all of this holds when the tests run as root too, who could write anyway.

namespace {

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. If stat fails, the check records the failure and the zeroed status gives 0.
mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// ASSERT_EQ returns only from this helper, so a failed chmod is recorded and the calling test goes
// on.
void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class ReadOnlyStore : public StoreTest {
  protected:
    // The base teardown closes the store first. Tests leave the folder at 0500, and without the
    // owner's write bit its entries could not be deleted when the temporary directory goes away.
    void TearDown() override {
        StoreTest::TearDown();
        // So that the temporary folder can be removed by anyone.
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    }

    // A closed store holding three notes.
    QList<Note> storeThreeNotes() {
        // Each note goes in without an id, so the store assigns the ids that findAll then returns.
        open();
        for (const char* text : {"one", "two", "three"}) {
            put({std::nullopt, 0, QString::fromLatin1(text)});
        }
        const QList<Note> stored = notes().findAll();
        // The reset leaves no open instance behind. The next open() therefore starts from the
        // files on disk after the test has changed their modes.
        db_->close();
        db_.reset();
        return stored;
    }

    // Lists only regular files, sorted by name. A log or shared-memory file created by an open
    // shows up as a difference between two listings.
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }
};

// Example: "FolderReadOnlyForAll" sets the folder to 0555 and the file to 0644. The open narrows
// them to 0500 and 0600, and because the owner cannot write the folder, the store opens read-only.
struct Modes {
    const char* name;
    mode_t folder;
    mode_t file;
    mode_t folderAfter;
    mode_t fileAfter;
    bool readOnly;
};

class StoreModes : public ReadOnlyStore, public testing::WithParamInterface<Modes> {};

TEST_P(StoreModes, AreNarrowedForOthersAndKeptForTheOwner) {
    storeThreeNotes();
    setMode(storePath(), GetParam().file);
    setMode(dir_.path(), GetParam().folder);

    open();
    EXPECT_EQ(modeOf(dir_.path()), GetParam().folderAfter);
    EXPECT_EQ(modeOf(storePath()), GetParam().fileAfter);
    EXPECT_EQ(db_->isReadOnly(), GetParam().readOnly);
    // All three notes are readable in every row, read-only or not.
    EXPECT_EQ(notes().count(), 3u);
}

// The last argument names each generated test after its row's name.
INSTANTIATE_TEST_SUITE_P(Stores, StoreModes,
                         testing::Values(Modes{"OpenToAll", 0777, 0666, 0700, 0600, false},
                                         Modes{"ReadableByOthers", 0755, 0644, 0700, 0600, false},
                                         Modes{"OwnerOnly", 0700, 0600, 0700, 0600, false},
                                         Modes{"FileReadOnly", 0700, 0400, 0700, 0400, true},
                                         Modes{"FileReadOnlyForAll", 0755, 0444, 0700, 0400, true},
                                         Modes{"FolderReadOnly", 0500, 0600, 0500, 0600, true},
                                         Modes{"FolderReadOnlyForAll", 0555, 0644, 0500, 0600,
                                               true},
                                         Modes{"BothReadOnly", 0500, 0400, 0500, 0400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file and the folder both lose the owner's write bit. The file bytes and the listing are
// captured before the open so that any change can be detected later.
TEST_F(ReadOnlyStore, OpensForReadingAndRefusesEveryWriteLeavingTheFilesAsTheyWere) {
    const QList<Note> stored = storeThreeNotes();
    setMode(storePath(), 0400);
    setMode(dir_.path(), 0500);
    const QByteArray file = readAll(storePath());
    const QStringList before = entries();

    open();
    ASSERT_TRUE(db_->isReadOnly());
    EXPECT_EQ(notes().findAll(), stored);
    EXPECT_EQ(notes().get(2)->text, "two");
    QList<Note> listed;
    // The watcher must already hold the current notes before any event loop runs, as the next
    // check expects.
    objectdb::Subscription sub = notes().watch([&](const QList<Note>& l) { listed = l; });
    EXPECT_EQ(listed, stored);

    // A new note, a replacement of note 2 and a removal must each throw instead of changing
    // anything.
    EXPECT_THROW(put({std::nullopt, 4, "four"}), objectdb::ObjectDbError);
    EXPECT_THROW(put({2, 2, "changed"}), objectdb::ObjectDbError);
    EXPECT_THROW(remove(1), objectdb::ObjectDbError);
    std::optional<objectdb::BackgroundWriter::Outcome> outcome;
    // The outcome arrives through the event loop, hence runUntil with its two-second limit. Note 2
    // is found, but nothing is written, and the error must mention read-only.
    notes().updateInBackground(
        2, 1,
        [](Note n) {
            return Note{n.id, n.count, "changed"};
        },
        [&](const objectdb::BackgroundWriter::Outcome& o) { outcome = o; });
    ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->found);
    EXPECT_FALSE(outcome->written);
    EXPECT_NE(outcome->error.find("read-only"), std::string::npos) << outcome->error;
    // Runs any pending deliveries, so that a change notification, had one been sent, would reach
    // listed before the comparison.
    deliver();
    EXPECT_EQ(notes().findAll(), stored);
    EXPECT_EQ(listed, stored);

    db_->close();
    EXPECT_EQ(readAll(storePath()), file);
    EXPECT_EQ(entries(), before);  // no log or shared-memory file left behind
    EXPECT_EQ(modeOf(storePath()), 0400u);
}

// Ids 10 to 400 in steps of 20, for example 390 = 10 + 19 × 20, were written in the session whose
// commits sit only in the log. Reading "later 390" shows that the log was read.
TEST_F(ReadOnlyStore, ReadsTheCommitsItsLogHolds) {
    const QList<Note> stored = crashWithCommitsInTheLog();
    setMode(storePath(), 0400);
    setMode(storePath() + "-wal", 0400);
    const QByteArray log = readAll(storePath() + "-wal");

    open();
    ASSERT_TRUE(db_->isReadOnly());
    EXPECT_EQ(notes().findAll(), stored);
    EXPECT_EQ(notes().get(390)->text, "later 390");
    db_->close();
    // Unchanged log bytes show that the read-only open did not checkpoint the log into the file.
    EXPECT_EQ(readAll(storePath() + "-wal"), log);  // not checkpointed away
}

TEST_F(ReadOnlyStore, ThatIsDamagedFailsToOpenAndStaysWhereItIs) {
    storeThreeNotes();
    // Writing through SQLite cuts the last byte from note 2's data while the file's pages stay
    // sound. The folder stays writable, so only the file's mode makes the store read-only.
    replaceStoredBytes(2, storedBytes(2).chopped(1));
    setMode(storePath(), 0400);
    const QByteArray file = readAll(storePath());
    try {
        open();
        ADD_FAILURE() << "a damaged read-only store opened";
    } catch (const objectdb::ObjectDbError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    // The failed open must leave no instance open and the file unchanged, and must not create a
    // *.damaged-* copy.
    EXPECT_FALSE(objectdb::Database::anyInstanceOpen());
    EXPECT_EQ(readAll(storePath()), file);
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

// An empty folder without the owner's write bit: the open must throw and create no file.
TEST_F(ReadOnlyStore, AReadOnlyFolderWithoutAStoreGetsNoneMade) {
    setMode(dir_.path(), 0500);
    EXPECT_THROW(open(), objectdb::ObjectDbError);
    EXPECT_TRUE(entries().isEmpty());
}

}  // namespace
