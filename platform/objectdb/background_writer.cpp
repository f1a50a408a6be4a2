/*
 * Runs queued object changes on a thread of its own over a second SQLite connection, and hands
 * each outcome back through a queued call on the thread that built the writer. enqueue records
 * each job in waiting_ under its Key and appends the key to order_ only when the key was not
 * already waiting, so a newer job replaces the older one but keeps its place in line. run takes
 * keys from the front of order_, performs each change with the mutex released, and signals idle_
 * when nothing is left. flush and the destructor rely on busy_ and stopping_, which are shared
 * with run under mutex_.
 */
#include "objectdb/background_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <exception>

#include "objectdb/live_queries.h"
#include "objectdb/sqlite_statement.h"

namespace objectdb {

// context_ is created on the constructing thread, so Qt queues the outcome calls to that thread's
// event loop.
BackgroundWriter::BackgroundWriter(QString path, LiveQueries& live)
    : path_(std::move(path)),
      live_(live),
      context_(std::make_unique<QObject>()),
      thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so run cannot check its wait predicate and then miss this change
        // before it sleeps.
        stopping_ = true;
    }
    wake_.notify_all();
    // The join comes before db_ is closed because only the writer thread uses db_ while it runs.
    thread_.join();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
    }
}

void BackgroundWriter::enqueue(Key key, Change change, Done done) {
    {
        const std::lock_guard lock(mutex_);
        // For example, enqueuing A, B and then A' leaves order_ as [A, B] and maps A to A', so A'
        // runs first and then B.
        auto [it, inserted] =
            waiting_.insert_or_assign(key, Job{std::move(change), std::move(done)});
        if (inserted) {
            order_.push_back(key);
        }
    }
    wake_.notify_one();
}

void BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    // The predicate also checks busy_ because a job leaves waiting_ before it runs; an empty map
    // alone could mean a job is still running.
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Once stopping_ is set, the loop keeps taking jobs until order_ is empty, so jobs already
        // waiting still run.
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) {
            return;  // stopping with nothing left to write
        }
        const Key key = order_.front();
        order_.pop_front();
        Job job = std::move(waiting_.at(key));
        waiting_.erase(key);
        // busy_ is set before the unlock, so flush cannot see an empty map with busy_ still false
        // while this job runs.
        busy_ = true;
        lock.unlock();

        // The lock is released here, so enqueue and flush do not wait on the encoding or the SQL.
        const Outcome outcome = perform(key, job.change);
        if (job.done) {
            QMetaObject::invokeMethod(
                context_.get(), [done = std::move(job.done), outcome] { done(outcome); },
                Qt::QueuedConnection);
        }
        job = Job{};  // the change's captures go before the next wait

        lock.lock();
        busy_ = false;
        // When more jobs are waiting, no signal is sent; the loop goes on and signals after the
        // last job.
        if (waiting_.empty()) {
            idle_.notify_all();
        }
    }
}

void BackgroundWriter::openConnection() {
    // The file is opened without SQLITE_OPEN_CREATE, so it must already exist.
    const int rc =
        sqlite3_open_v2(path_.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = std::string("open: ") + sqlite3_errstr(rc);
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed here
        // before the throw.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteFailure{rc, message};
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 5000 ms for a lock held by the store's main connection instead of failing at
    // once with a busy error.
    sqlite3_busy_timeout(db_, 5000);
    // Per connection; the same durability as the store's own commits.
    execSql(db_, "PRAGMA synchronous=NORMAL");
}

BackgroundWriter::Outcome BackgroundWriter::perform(const Key& key, const Change& change) {
    Outcome outcome;
    outcome.key = key;
    try {
        if (db_ == nullptr) {
            openConnection();
        }
        // IMMEDIATE takes the write lock before the read, so no other connection can commit
        // between the read and the UPDATE.
        execSql(db_, "BEGIN IMMEDIATE");
        try {
            std::optional<StoredObject> stored;
            {
                SqliteStatement read(
                    db_, "SELECT fixed_size, data FROM objects WHERE collection=? AND id=?");
                read.bind(1, key.collectionId).bind(2, key.id);
                if (read.step()) {
                    const auto blob = read.blob(1);
                    stored = StoredObject{
                        key.id,
                        static_cast<int>(std::clamp<std::int64_t>(read.int64(0), 0, INT32_MAX)),
                        std::vector<std::uint8_t>(blob.begin(), blob.end())};
                }
            }
            if (!stored) {
                execSql(db_, "ROLLBACK");
                return outcome;
            }
            outcome.found = true;
            Encoded encoded = change(*stored);
            // The copy of the old bytes is released before the new bytes are written.
            stored.reset();
            SqliteStatement write(
                db_, "UPDATE objects SET fixed_size=?, data=? WHERE collection=? AND id=?");
            write.bind(1, std::int64_t{encoded.fixedSize})
                .bind(2, encoded.bytes)
                .bind(3, key.collectionId)
                .bind(4, key.id);
            write.step();
            // Live queries must not start a read between this commit and
            // learning of it, or they could miss the change.
            const std::unique_lock hold = live_.holdReaders();
            execSql(db_, "COMMIT");
            live_.markTouched(key.collectionId, key.id, std::move(encoded.object));
            outcome.written = true;
        } catch (...) {
            // After a failed COMMIT or a rollback that SQLite already made, autocommit is on again
            // and no ROLLBACK is sent. The result is ignored, so the original exception is the one
            // rethrown.
            if (sqlite3_get_autocommit(db_) == 0) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw;
        }
    } catch (const SqliteFailure& failure) {
        outcome.error = failure.message;
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace objectdb
