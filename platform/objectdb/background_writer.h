#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QString>

#include "objectdb/stored_object.h"

struct sqlite3;

namespace objectdb {

class LiveQueries;

// Changes stored objects on a thread of its own, over its own connection to
// the store file, so that the thread that asks never waits while a large
// object is encoded and written. It is the store's only thread besides the
// one that opened it.
//
// Each job rereads its object inside its own write transaction and turns it
// into the new stored form, so a job never undoes a change that somebody else
// committed in between. Jobs run in the order they first arrived; a job whose
// key is still waiting is replaced by a newer one with the same key (latest
// wins), so a burst of changes costs one write of the last. Every commit marks
// the object touched for the live queries, and each job's outcome is handed
// back on the thread that made the writer, from its event loop.
class BackgroundWriter {
  public:
    struct Key {
        std::int64_t collectionId = 0;
        std::int64_t id = 0;
        int kind = 0;  // which change of the object; kinds do not replace each other
        auto operator<=>(const Key&) const = default;
    };
    struct Encoded {
        int fixedSize = 0;
        std::vector<std::uint8_t> bytes;
        // The object as now stored, for the live queries, so that they need
        // not read and decode a large object again on their thread; may be null.
        std::shared_ptr<const void> object;
    };
    // Runs on the writer thread: the object's new stored form. May throw to
    // fail the job (the object then stays as it was).
    using Change = std::function<Encoded(const StoredObject& stored)>;
    struct Outcome {
        Key key;
        bool found = false;  // false: no such object, nothing was written
        bool written = false;
        std::string error;  // set when the job failed
    };
    using Done = std::function<void(const Outcome&)>;

    // The writer's connection is opened on its thread at its first job.
    BackgroundWriter(QString path, LiveQueries& live);
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    // Finishes the jobs that are waiting, then stops. Outcomes not yet handed
    // back are dropped.
    ~BackgroundWriter();

    // done (may be empty) runs on the thread that made the writer.
    void enqueue(Key key, Change change, Done done);
    // Blocks until every job enqueued so far has been committed or has failed.
    void flush();

  private:
    struct Job {
        Change change;
        Done done;
    };
    void run();
    Outcome perform(const Key& key, const Change& change);
    void openConnection();

    const QString path_;
    LiveQueries& live_;
    std::unique_ptr<QObject> context_;  // outcomes are handed back in its thread
    sqlite3* db_ = nullptr;             // the writer thread's own connection

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Key> order_;
    std::map<Key, Job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace objectdb
