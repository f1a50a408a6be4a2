/*
 * Commits never run listeners directly: they only record ids in each live query's pending map and
 * queue at most one delivery per query. A delivery takes the pending ids and begins the read
 * snapshot under the mutex, then releases it to reread and call the listener. It retries later
 * when the mutex is busy, a write transaction is open or the snapshot will not start.
 */
#include "objectdb/live_queries.h"

#include <cstdio>
#include <exception>

#include <QTimer>

namespace objectdb {

// scheduled is true from the first mark until a delivery takes the pending ids; dropped, set by
// clear, ends a queued delivery without running it.
struct LiveQueries::Query {
    std::shared_ptr<bool> alive;  // shared with the Subscription
    Reread reread;
    Deliver deliver;
    Touched pending;
    bool scheduled = false;
    bool dropped = false;
};

LiveQueries::LiveQueries(ReadSnapshot snapshot)
    : snapshot_(std::move(snapshot)), context_(std::make_unique<QObject>()) {}

LiveQueries::~LiveQueries() = default;

Subscription LiveQueries::watch(std::int64_t collectionId, Reread reread, Deliver deliver) {
    auto alive = std::make_shared<bool>(true);
    auto query = std::make_shared<Query>();
    query->alive = alive;
    query->reread = std::move(reread);
    query->deliver = std::move(deliver);
    const std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Query>>& list = queries_[collectionId];
    // Queries whose alive flag went false are pruned only here, when the same collection gets a
    // new query; until then markTouched skips them.
    std::erase_if(list, [](const std::shared_ptr<Query>& q) { return !*q->alive; });
    list.push_back(std::move(query));
    return Subscription(alive);
}

void LiveQueries::committed(std::int64_t collectionId, const std::set<std::int64_t>& ids) {
    const std::lock_guard lock(mutex_);
    for (std::int64_t id : ids) {
        // Null object: the reread reads each of these ids from its snapshot.
        markTouched(collectionId, id, nullptr);
    }
}

std::unique_lock<std::mutex> LiveQueries::holdReaders() {
    return std::unique_lock(mutex_);
}

void LiveQueries::markTouched(std::int64_t collectionId, std::int64_t id,
                              std::shared_ptr<const void> object) {
    auto it = queries_.find(collectionId);
    if (it == queries_.end()) {
        return;
    }
    for (const std::shared_ptr<Query>& query : it->second) {
        if (!*query->alive) {
            continue;
        }
        // The latest commit of the id decides: a later one without the
        // object makes the delivery read it.
        query->pending.insert_or_assign(id, object);
        // Example: commits touching ids 4, 7 and 4 before the delivery runs leave pending {4, 7}
        // and one queued delivery.
        if (!query->scheduled) {
            query->scheduled = true;
            schedule(query, 0);
        }
    }
}

void LiveQueries::clear() {
    const std::lock_guard lock(mutex_);
    for (auto& [id, list] : queries_) {
        for (const std::shared_ptr<Query>& query : list) {
            query->dropped = true;
        }
    }
    queries_.clear();
}

// Callable from any thread: both calls queue onto the context's thread.
void LiveQueries::schedule(const std::shared_ptr<Query>& query, int delayMs) {
    if (delayMs == 0) {
        QMetaObject::invokeMethod(
            context_.get(), [this, query] { deliver(query); }, Qt::QueuedConnection);
    } else {
        QTimer::singleShot(delayMs, context_.get(), [this, query] { deliver(query); });
    }
}

void LiveQueries::deliver(const std::shared_ptr<Query>& query) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        // The background writer is committing; never wait for it here.
        schedule(query, 1);
        return;
    }
    if (query->dropped || !*query->alive) {
        query->scheduled = false;
        return;
    }
    if (!snapshot_.available()) {
        // An event loop running inside a write transaction: try again later.
        schedule(query, 5);
        return;
    }
    // Taking the ids and clearing scheduled under the mutex means any later commit queues a new
    // delivery instead of being lost.
    Touched touched = std::move(query->pending);
    query->pending.clear();
    query->scheduled = false;
    try {
        snapshot_.begin();
    } catch (const std::exception& e) {
        touched.merge(query->pending);  // newer marks win
        query->pending = std::move(touched);
        query->scheduled = true;
        schedule(query, 50);
        std::fprintf(stderr, "objectdb: a live query could not start its read: %s\n", e.what());
        return;
    }
    // Unlocking only after begin means no commit can land between taking the ids and starting the
    // snapshot; the reread and the listener then run without the lock, so commits may proceed.
    lock.unlock();
    bool delivering = false;
    try {
        delivering = query->reread(touched);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "objectdb: a live query could not be read: %s\n", e.what());
    }
    // Ends even when the reread threw, and before deliver, so the listener always runs outside the
    // snapshot.
    snapshot_.end();
    if (!delivering || !*query->alive) {
        return;
    }
    try {
        query->deliver();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "objectdb: a live query listener failed: %s\n", e.what());
    }
}

}  // namespace objectdb
