#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "note.h"
#include "objectdb/database.h"

// A file's bytes; empty when there is no such file.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A store in a fresh temporary directory, closed again after each test.
class StoreTest : public testing::Test {
  protected:
    void TearDown() override {
        if (db_) {
            db_->close();
        }
    }

    objectdb::Database& open(const objectdb::CollectionSchema<Note>& schema = noteSchema()) {
        if (db_) {
            db_->close();
        }
        db_ = objectdb::Database::open(QStringLiteral("default"), dir_.path(), {schema.descriptor});
        return *db_;
    }

    objectdb::Collection<Note> notes(
        const objectdb::CollectionSchema<Note>& schema = noteSchema()) {
        return db_->collection(schema);
    }

    std::int64_t put(Note note) {
        return db_->writeTxnSync([&] { return notes().put(note); });
    }

    bool remove(std::int64_t id) {
        return db_->writeTxnSync([&] { return notes().remove(id); });
    }

    // Lets the event loop run the live-query deliveries that are due,
    // including those that deliveries cause.
    static void deliver() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    // Runs the event loop until done() holds or two seconds have passed.
    static bool runUntil(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    // Leaves the store closed as a crash would: the file holds 300 notes an
    // earlier session checkpointed into it, the log (-wal) the commits of a
    // later session that was still open, which replaced some notes and
    // added others. Returns the notes as that session last saw them.
    QList<Note> crashWithCommitsInTheLog() {
        open();
        db_->writeTxnSync([&] {
            for (int i = 0; i < 300; ++i) {
                Note n{std::nullopt, i, QString(1000, QChar(u'a' + i % 26))};
                notes().put(n);
            }
        });
        db_->close();  // checkpoints it all into the file
        open();
        for (std::int64_t id = 10; id <= 400; id += 20) {
            put({id, -id, QStringLiteral("later %1").arg(id)});
        }
        const QList<Note> stored = notes().findAll();
        const QByteArray file = readAll(storePath());
        const QByteArray log = readAll(storePath() + QStringLiteral("-wal"));
        EXPECT_GT(log.size(), 0);
        db_->close();
        db_.reset();
        writeAll(storePath(), file);
        writeAll(storePath() + QStringLiteral("-wal"), log);
        return stored;
    }

    // Changes one stored object's bytes behind the store's back, as another
    // program would: the first occurrence of `text` gets a byte that no
    // well-formed UTF-8 has. Returns the object's bytes as now stored.
    QByteArray breakStoredText(std::int64_t id, const QByteArray& text) {
        QByteArray data = storedBytes(id);
        const qsizetype at = data.indexOf(text);
        EXPECT_GE(at, 0) << "no such text in object " << id;
        data[at] = '\xFF';
        replaceStoredBytes(id, data);
        return data;
    }

    // Writes one object's bytes behind the store's back, through SQLite, so
    // that the file's pages stay sound whatever the bytes are.
    void replaceStoredBytes(std::int64_t id, const QByteArray& data) {
        sqlite3* raw = nullptr;
        sqlite3_open(storePath().toUtf8().constData(), &raw);
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(raw, "UPDATE objects SET data=? WHERE id=?", -1, &write, nullptr);
        sqlite3_bind_blob(write, 1, data.constData(), static_cast<int>(data.size()), SQLITE_STATIC);
        sqlite3_bind_int64(write, 2, id);
        EXPECT_EQ(sqlite3_step(write), SQLITE_DONE);
        sqlite3_finalize(write);
        sqlite3_close(raw);
    }

    // One object's bytes as stored in the file, read past the store.
    QByteArray storedBytes(std::int64_t id) const {
        sqlite3* raw = nullptr;
        sqlite3_open(storePath().toUtf8().constData(), &raw);
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(raw, "SELECT data FROM objects WHERE id=?", -1, &read, nullptr);
        sqlite3_bind_int64(read, 1, id);
        QByteArray data;
        if (sqlite3_step(read) == SQLITE_ROW) {
            data = QByteArray(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                              sqlite3_column_bytes(read, 0));
        }
        sqlite3_finalize(read);
        sqlite3_close(raw);
        return data;
    }

    QString storePath() const {
        return QDir(dir_.path()).filePath(QStringLiteral("default.sqlite"));
    }

    QTemporaryDir dir_;
    std::shared_ptr<objectdb::Database> db_;
};
