#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include <QDir>
#include <QFile>

#include "store_fixture.h"

// A store left with commits in its write-ahead log (as a crash leaves it),
// whose file or log is then damaged. SQLite alone would open each of these
// without a word: it deletes a log next to an empty file, skips a log that
// does not check out (an earlier state), and reads the pages a cut file no
// longer holds as zeros. The store must find them, move the file and its log
// aside together as they were, and start afresh.

namespace {

QByteArray garbage(qsizetype size) {
    std::mt19937 random(7);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

struct Files {
    QByteArray file;
    QByteArray log;
};

struct LogDamage {
    const char* name;
    std::function<void(Files&)> apply;
    const char* reason;  // a part of the line on standard error
};

class DamagedWithLog : public StoreTest, public testing::WithParamInterface<LogDamage> {};

TEST_P(DamagedWithLog, MovesTheFileAndItsLogAsideTogetherUntouched) {
    crashWithCommitsInTheLog();
    Files files{readAll(storePath()), readAll(storePath() + "-wal")};
    GetParam().apply(files);
    writeAll(storePath(), files.file);
    writeAll(storePath() + "-wal", files.log);

    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(notes().count(), 0u);
    EXPECT_EQ(put({std::nullopt, 1, "fresh"}), 1);
    ASSERT_TRUE(db_->movedAsideTo().has_value()) << err;
    const QString movedTo = *db_->movedAsideTo();
    EXPECT_EQ(readAll(movedTo), files.file);
    EXPECT_EQ(readAll(movedTo + "-wal"), files.log);
    EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
    EXPECT_NE(err.find(movedTo.toStdString()), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedWithLog,
    testing::Values(
        LogDamage{"FileCutToHalf", [](Files& f) { f.file.truncate(f.file.size() / 2); },
                  "the file is cut short"},
        // The last page holds the end of the last note's text; read as
        // zeros, every check of SQLite's own passes.
        LogDamage{"FileCutByOnePage", [](Files& f) { f.file.chop(4096); }, "the file is cut short"},
        LogDamage{"FileEmptied", [](Files& f) { f.file.clear(); }, "the file holds 0 bytes"},
        LogDamage{"LogReplacedByGarbage", [](Files& f) { f.log = garbage(f.log.size()); },
                  "does not start with a valid log header"},
        // The header stays valid: SQLite would stop at the first frame and
        // show the file as the earlier session left it.
        LogDamage{"LogFramesOverwritten",
                  [](Files& f) { f.log.replace(32, 3 * 4120, garbage(3 * 4120)); },
                  "behind frames that cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AStoreWithCommitsInItsLogOpensWithThemAndNoReport) {
    const QList<Note> stored = crashWithCommitsInTheLog();
    testing::internal::CaptureStderr();
    open();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(db_->movedAsideTo().has_value());
    EXPECT_EQ(notes().findAll(), stored);
    EXPECT_EQ(notes().get(390)->text, "later 390");  // only the log held it
    EXPECT_TRUE(
        QDir(dir_.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).isEmpty());
}

TEST_F(StoreTest, AnObjectWhoseFormIsBrokenMovesTheStoreAside) {
    open();
    for (const char* text : {"one", "two", "three"}) {
        put({std::nullopt, 0, QString::fromLatin1(text)});
    }
    db_->close();
    db_.reset();
    // Sound pages, but the object's last text now runs past its end.
    replaceStoredBytes(2, storedBytes(2).chopped(1));
    const QByteArray file = readAll(storePath());

    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(notes().count(), 0u);
    ASSERT_TRUE(db_->movedAsideTo().has_value()) << err;
    EXPECT_EQ(readAll(*db_->movedAsideTo()), file);
    EXPECT_NE(err.find("object 2 of Note cannot be read"), std::string::npos) << err;
}

}  // namespace
