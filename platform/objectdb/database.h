#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include <QString>

#include "objectdb/object_layout.h"
#include "objectdb/schema_descriptor.h"
#include "objectdb/stored_object.h"
#include "objectdb/subscription.h"

namespace objectdb {

template <class T>
class Collection;
template <class T>
struct CollectionSchema;

// A named store instance: one SQLite file in WAL mode holding the collections
// its schemas declare. Objects are kept as their stored form together with
// the fixed-part size they were written with. Everything runs on the calling
// (UI) thread; writes happen only inside writeTxnSync, and live queries of a
// collection hear of each committed change right after the commit.
class Database {
  public:
    // Opens (creating when needed) the instance `name` in `directory`, or in
    // defaultDirectory() when empty, and registers it for instance(). A file
    // that is not a usable store is moved aside with a time stamp (a line on
    // standard error says where) and an empty store is started instead.
    // Throws ObjectDbError when the instance is already open or the file
    // cannot be opened at all (missing permissions, locked, ...).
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

    // Closes the file and forgets the instance; live queries stop silently.
    void close();
    bool isOpen() const;
    const QString& name() const;
    const QString& path() const;

    // Runs f inside one write transaction and commits it; if f throws, the
    // transaction is rolled back and the exception passed on. Live queries of
    // the changed collections are told after the commit. Not reentrant.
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
    // assigned in the collection and at least 1. Needs a write transaction.
    std::int64_t nextAutoId(std::int64_t collectionId) const;
    void putObject(std::int64_t collectionId, std::int64_t id, int fixedSize,
                   std::span<const std::uint8_t> data);
    bool removeObject(std::int64_t collectionId, std::int64_t id);
    std::optional<StoredObject> getObject(std::int64_t collectionId, std::int64_t id);
    // Visits up to `limit` objects in ascending id order.
    void forEachObject(std::int64_t collectionId, std::size_t limit,
                       const std::function<void(std::int64_t id, int fixedSize,
                                                std::span<const std::uint8_t>)>& visit);
    std::size_t countObjects(std::int64_t collectionId);
    // onChange runs after every committed transaction that changed the
    // collection, with the ids it put or removed (ascending, each once).
    Subscription watchCollection(
        std::int64_t collectionId,
        std::function<void(const std::vector<std::int64_t>& touchedIds)> onChange);

  private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);

    void beginWrite();
    void commitWrite();
    void rollbackWrite();
    void notifyCommitted();

    std::unique_ptr<Impl> impl_;
};

}  // namespace objectdb

#include "objectdb/collection.h"
