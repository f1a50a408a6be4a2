#pragma once

#include <gtest/gtest.h>

#include <memory>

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

    QString storePath() const {
        return QDir(dir_.path()).filePath(QStringLiteral("default.sqlite"));
    }

    QTemporaryDir dir_;
    std::shared_ptr<objectdb::Database> db_;
};
