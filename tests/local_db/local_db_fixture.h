#pragma once

// What the LocalDb tests share: running a task to its end on the event loop
// and a LocalDb over a temporary folder. The QCoreApplication the event loop
// needs is set up once per program in local_db_fixture.cpp.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tools/api_playground/store/api_tool_g.h"
#include "tools/api_playground/store/api_tool_headers.h"
#include "tools/api_playground/store/local_db_repo.h"

namespace local_db_test {

// Runs a task to its end and hands back its value or rethrows its error.
// (QCoro::waitFor cannot be used: in QCoro 0.8 it never returns when the
// task throws.)
template <class T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<T>* value, std::exception_ptr* error,
                     bool* done) {
    try {
        value->emplace(co_await task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

inline QCoro::Task<> settle(QCoro::Task<> task, std::optional<bool>* value,
                            std::exception_ptr* error, bool* done) {
    try {
        co_await task;
        value->emplace(true);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

template <class T>
auto await(QCoro::Task<T>&& task) {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    bool done = false;
    QCoro::Task<> running = settle(std::move(task), &value, &error, &done);
    QDeadlineTimer deadline(5000);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!done) {
        throw std::runtime_error("task did not finish");
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

// The store's rows of one collection as the file holds them: id to
// (fixed-part size, bytes), read with SQLite itself.
using StoredRows = std::map<std::int64_t, std::pair<int, QByteArray>>;

inline StoredRows storedRows(const QString& file, std::int64_t collectionId) {
    StoredRows rows;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(raw);
        return rows;
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(raw, "SELECT id, fixed_size, data FROM objects WHERE collection=?", -1,
                       &read, nullptr);
    sqlite3_bind_int64(read, 1, collectionId);
    while (sqlite3_step(read) == SQLITE_ROW) {
        rows[sqlite3_column_int64(read, 0)] = {
            sqlite3_column_int(read, 1),
            QByteArray(static_cast<const char*>(sqlite3_column_blob(read, 2)),
                       sqlite3_column_bytes(read, 2))};
    }
    sqlite3_finalize(read);
    sqlite3_close(raw);
    return rows;
}

// The ids of the two tabs writeEarlierStore() puts in.
struct EarlierTabs {
    std::int64_t first = 0;
    std::int64_t posted = 0;
};

// A store as an earlier version of the application left it in `folder`,
// with only the collections of `schemas` declared: a new tab, then a POST
// tab with `body` and the header `rows`; `more` writes, in the same
// transaction, what else that version kept.
inline EarlierTabs writeEarlierStore(const QString& folder,
                                     std::vector<objectdb::SchemaDescriptor> schemas,
                                     const QString& body, const RequestHeaders& rows,
                                     const std::function<void(objectdb::Database&)>& more = {}) {
    EarlierTabs tabs;
    auto old = objectdb::Database::open(QStringLiteral("default"), folder, std::move(schemas));
    old->writeTxnSync([&] {
        ApiTool first = ApiTool::newTab();
        tabs.first = apiTools(*old).put(first);
        ApiTool posted = ApiTool::newTab().copyWith(body, RequestType::post);
        tabs.posted = apiTools(*old).put(posted);
        ApiToolHeaders headers{tabs.posted, rows};
        apiToolHeaders(*old).put(headers);
        if (more) {
            more(*old);
        }
    });
    old->close();
    return tabs;
}

// Everything the store's files hold, the log included, as bytes.
inline QByteArray storeBytes(const QString& folder) {
    QByteArray all;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        if (f.open(QIODevice::ReadOnly)) {
            all += f.readAll();
        }
    }
    return all;
}

inline mode_t modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return 0;
    }
    return status.st_mode & 07777;
}

using Ids = std::vector<std::int64_t>;

inline Ids ids(const QList<ApiTool>& tabs) {
    Ids result;
    for (const ApiTool& t : tabs) {
        result.push_back(t.id().value_or(-999));
    }
    return result;
}

class LocalDbTest : public testing::Test {
  protected:
    void TearDown() override {
        if (auto db = objectdb::Database::instance(QStringLiteral("default"))) {
            db->close();
        }
    }

    LocalDb& localDb() {
        if (!localDb_) {
            localDb_ = std::make_unique<LocalDb>(dir_.path());
        }
        return *localDb_;
    }

    std::int64_t addNew() {
        ApiTool tab = ApiTool::newTab();
        return await(localDb().addApiToolInstance(tab));
    }

    // Waits for the body writes asked for so far and lets the event loop run
    // the deliveries and reports that they and earlier writes cause.
    void settle() {
        localDb().flushBodyWrites();
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    std::optional<ApiTool> stored(std::int64_t id) {
        return apiTools(*await(localDb().openDB())).get(id);
    }

    QString storeFile() const {
        return QDir(dir_.path()).filePath(QStringLiteral("default.sqlite"));
    }

    // Closes the store and forgets the LocalDb, as quitting does.
    void restart() {
        localDb().flushBodyWrites();
        objectdb::Database::instance(QStringLiteral("default"))->close();
        localDb_.reset();
    }

    QTemporaryDir dir_;
    std::unique_ptr<LocalDb> localDb_;
};

}  // namespace local_db_test
