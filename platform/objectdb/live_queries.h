#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <QObject>

#include "objectdb/subscription.h"

namespace objectdb {

// The live queries of one store. A commit only marks the ids it touched for
// every live query of its collection; the query rereads and delivers later,
// from the event loop of the thread that made this object, once per turn
// however many commits came in between. So a listener never runs inside the
// store call that wrote, and a write made by a listener reaches the next
// delivery.
//
// Commits may also come from the store's background writer. A delivery takes
// its touched ids and starts its read snapshot while no such commit can slip
// in between (see holdReaders), so every delivered list is one the store held.
class LiveQueries {
  public:
    // The ids that commits touched since the last delivery, each with the
    // object as the last of those commits left it when the committer knew it
    // (the background writer does: a T of the collection), else null: read it.
    using Touched = std::map<std::int64_t, std::shared_ptr<const void>>;
    // Rereads the query inside the read snapshot; false when the reread
    // failed and nothing is to be delivered.
    using Reread = std::function<bool(const Touched& touched)>;
    // Hands the reread result to the listener, after the snapshot has ended.
    using Deliver = std::function<void()>;

    struct ReadSnapshot {
        std::function<bool()> available;  // false inside a write transaction
        std::function<void()> begin;
        std::function<void()> end;  // must not throw
    };

    explicit LiveQueries(ReadSnapshot snapshot);
    LiveQueries(const LiveQueries&) = delete;
    LiveQueries& operator=(const LiveQueries&) = delete;
    ~LiveQueries();

    Subscription watch(std::int64_t collectionId, Reread reread, Deliver deliver);

    // After a commit on the owning thread.
    void committed(std::int64_t collectionId, const std::set<std::int64_t>& ids);

    // For a commit on another thread: hold this lock across the commit and
    // call markTouched before releasing it. `object` is the object as that
    // commit stored it, or null.
    std::unique_lock<std::mutex> holdReaders();
    void markTouched(std::int64_t collectionId, std::int64_t id,
                     std::shared_ptr<const void> object);

    // Drops every live query without telling it (the store is closing).
    void clear();

  private:
    struct Query;
    void schedule(const std::shared_ptr<Query>& query, int delayMs);
    void deliver(const std::shared_ptr<Query>& query);

    ReadSnapshot snapshot_;
    std::unique_ptr<QObject> context_;  // deliveries run in its thread; dropped with it
    std::mutex mutex_;  // guards queries_ and each query's pending ids and scheduled mark
    std::map<std::int64_t, std::vector<std::shared_ptr<Query>>> queries_;
};

}  // namespace objectdb
