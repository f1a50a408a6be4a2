#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include <QString>

#include "objectdb/background_writer.h"
#include "objectdb/live_queries.h"
#include "objectdb/object_layout.h"
#include "objectdb/schema_descriptor.h"
#include "objectdb/stored_object.h"
#include "objectdb/subscription.h"

namespace objectdb {

class SqliteStatement;
template <class T>
class Collection;
template <class T>
struct CollectionSchema;

// A named store instance: one SQLite file in WAL mode holding the collections
// its schemas declare. Objects are kept as their stored form together with
// the fixed-part size they were written with. Several processes may share the
// file: new ids come from the file inside the write transaction.
//
// Everything runs on the thread that opened the store, except the jobs given
// to updateInBackground, which run on the store's background writer. Writes
// happen inside writeTxnSync or in such a job; live queries of a collection
// hear of each committed change from the event loop, after the commit.
class Database {
  public:
    // Opens (creating when needed) the instance `name` in `directory`, or in
    // defaultDirectory() when empty, and registers it for instance(). A file
    // that is not a usable store is moved aside with a time stamp (a line on
    // standard error and movedAsideTo() say where) and an empty store is
    // started instead (see StoreOpener for what is checked). A store whose
    // folder or files the owner made read-only is opened for reading only
    // (isReadOnly()) and its modes are kept.
    // Throws ObjectDbError when the instance is already open or the file
    // cannot be opened at all (missing permissions, locked, a read-only store
    // that is damaged or empty, ...).
    static std::shared_ptr<Database> open(const QString& name, const QString& directory,
                                          std::vector<SchemaDescriptor> schemas);
    // The open instance with that name, or null.
    static std::shared_ptr<Database> instance(const QString& name);
    static bool anyInstanceOpen();
    // QStandardPaths::AppDataLocation.
    static QString defaultDirectory();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Finishes the background writes, closes the file and forgets the
    // instance; live queries stop silently.
    void close();
    bool isOpen() const;
    const QString& name() const;
    const QString& path() const;
    // Where the damaged file found at open was moved; nullopt when the file
    // was usable (or there was none).
    const std::optional<QString>& movedAsideTo() const;
    // Whether the store was opened for reading only. Every write is then
    // refused with ObjectDbError (writeTxnSync) or a failed outcome
    // (updateInBackground), and the file stays as it was.
    bool isReadOnly() const;

    // Runs f inside one write transaction and commits it; if f throws, the
    // transaction is rolled back and the exception passed on. Live queries of
    // the changed collections deliver after the commit, from the event loop.
    // Not reentrant. Waits (up to a few seconds) while another connection,
    // the background writer's or another process's, is writing.
    template <class F>
    decltype(auto) writeTxnSync(F&& f) {
        beginWrite();
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            try {
                f();
                commitWrite();
            } catch (...) {
                rollbackWrite();
                throw;
            }
            notifyCommitted();
        } else {
            std::invoke_result_t<F&> result = [&]() -> std::invoke_result_t<F&> {
                try {
                    auto r = f();
                    commitWrite();
                    return r;
                } catch (...) {
                    rollbackWrite();
                    throw;
                }
            }();
            notifyCommitted();
            return result;
        }
    }
    bool inWriteTxn() const;

    // The typed accessor of a collection declared when the instance was opened.
    template <class T>
    Collection<T> collection(const CollectionSchema<T>& schema) {
        return Collection<T>(*this, schema);
    }

    // Object access by collection id, for Collection<T>.
    const ObjectLayout& layout(std::int64_t collectionId) const;
    // The id the next insert without an id gets: larger than every id ever
    // assigned in the collection and at least 1, read from the file, so that
    // every connection to it agrees. Needs a write transaction.
    std::int64_t nextAutoId(std::int64_t collectionId) const;
    // Adds a new object; throws when the id is taken (never replaces).
    void insertObject(std::int64_t collectionId, std::int64_t id, int fixedSize,
                      std::span<const std::uint8_t> data);
    // Replaces the object with that id, or adds it when there is none.
    void putObject(std::int64_t collectionId, std::int64_t id, int fixedSize,
                   std::span<const std::uint8_t> data);
    bool removeObject(std::int64_t collectionId, std::int64_t id);
    std::optional<StoredObject> getObject(std::int64_t collectionId, std::int64_t id);
    // Visits up to `limit` objects in ascending id order.
    void forEachObject(std::int64_t collectionId, std::size_t limit,
                       const std::function<void(std::int64_t id, int fixedSize,
                                                std::span<const std::uint8_t>)>& visit);
    std::size_t countObjects(std::int64_t collectionId);
    // After commits that changed the collection, from the event loop: reread
    // gets the ids put or removed since its last call (ascending, each once)
    // inside one read snapshot, then deliver runs outside it.
    Subscription watchCollection(std::int64_t collectionId, LiveQueries::Reread reread,
                                 LiveQueries::Deliver deliver);

    // Changes the object (collection, id) on the background writer: see
    // BackgroundWriter. `kind` tells apart changes that must not replace each
    // other while waiting. done runs on this thread from the event loop.
    void updateInBackground(std::int64_t collectionId, std::int64_t id, int kind,
                            BackgroundWriter::Change change, BackgroundWriter::Done done);
    // Blocks until every background change asked for so far is committed or failed.
    void flushBackgroundWrites();

    // Says once per object on standard error that a stored object could not
    // be read and is left out of query results (it stays in the file as is).
    void reportDamagedObject(std::int64_t collectionId, std::int64_t id, const char* reason);

  private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);

    void beginWrite();
    void commitWrite();
    void rollbackWrite();
    void notifyCommitted();
    void writeObject(SqliteStatement& statement, std::int64_t collectionId, std::int64_t id,
                     int fixedSize, std::span<const std::uint8_t> data);

    std::unique_ptr<Impl> impl_;
};

}  // namespace objectdb

#include "objectdb/collection.h"
