#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include "note.h"
#include "objectdb/database.h"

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

    QString storePath() const {
        return QDir(dir_.path()).filePath(QStringLiteral("default.sqlite"));
    }

    QTemporaryDir dir_;
    std::shared_ptr<objectdb::Database> db_;
};
