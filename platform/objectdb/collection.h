#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <QList>

#include "objectdb/collection_schema.h"
#include "objectdb/database.h"
#include "objectdb/object_db_error.h"
#include "objectdb/object_reader.h"
#include "objectdb/object_writer.h"
#include "objectdb/subscription.h"

namespace objectdb {

// Typed access to one collection of an open Database, through the routines
// of the collection's schema. A cheap handle; copy it freely while the
// database is open.
template <class T>
class Collection {
  public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    Collection(Database& db, const CollectionSchema<T>& schema)
        : db_(&db), schema_(&schema), layout_(&db.layout(schema.descriptor.id)) {}

    // Inserts or replaces by id and returns the id. An object without an id
    // gets a new one, which is attached to it. Needs a write transaction.
    std::int64_t put(T& object) {
        if (!schema_->getLinks(object).empty()) {
            throw ObjectDbError("links between objects are not supported");
        }
        std::int64_t id = schema_->getId(object);
        if (id == kAutoIncrement) {
            id = db_->nextAutoId(collectionId());
        }
        const std::span<const int> offsets = layout_->offsets();
        const std::int64_t estimate = schema_->estimateSize(object, offsets);
        ObjectWriter writer(layout_->fixedSize(),
                            estimate > 0 ? static_cast<std::size_t>(estimate) : std::size_t{0});
        schema_->serialize(object, writer, offsets);
        db_->putObject(collectionId(), id, writer.fixedSize(), writer.bytes());
        schema_->attach(object, id);
        return id;
    }

    // Deletes by id; false when there was no such object. Needs a write transaction.
    bool remove(std::int64_t id) { return db_->removeObject(collectionId(), id); }

    std::optional<T> get(std::int64_t id) const {
        std::optional<StoredObject> stored = db_->getObject(collectionId(), id);
        if (!stored) {
            return std::nullopt;
        }
        const ObjectReader reader(stored->data, stored->fixedSize);
        return schema_->deserialize(id, reader, layout_->offsets());
    }

    // One property of a stored object through the schema's property routine;
    // nullopt when there is no object with that id.
    std::optional<std::any> getProperty(std::int64_t id, int propertyId) const {
        std::optional<StoredObject> stored = db_->getObject(collectionId(), id);
        if (!stored) {
            return std::nullopt;
        }
        const ObjectReader reader(stored->data, stored->fixedSize);
        const std::vector<int>& offsets = layout_->offsets();
        const bool known =
            propertyId >= 0 && static_cast<std::size_t>(propertyId) + 1 < offsets.size();
        return schema_->deserializeProp(reader, propertyId,
                                        known ? offsets[static_cast<std::size_t>(propertyId)] : -1);
    }

    // Up to `limit` objects in ascending id order.
    QList<T> findAll(std::size_t limit = kNoLimit) const {
        QList<T> result;
        const std::span<const int> offsets = layout_->offsets();
        db_->forEachObject(collectionId(), limit,
                           [&](std::int64_t id, int fixedSize, std::span<const std::uint8_t> data) {
                               const ObjectReader reader(data, fixedSize);
                               result.append(schema_->deserialize(id, reader, offsets));
                           });
        return result;
    }

    std::size_t count() const { return db_->countObjects(collectionId()); }

    // A live query over the whole collection: onList gets the current list at
    // once (a failure of that first query is thrown from here) and again after
    // every committed change. A later failing query goes to onError, or to
    // standard error when there is none.
    //
    // The list is kept between deliveries and only the objects a transaction
    // touched are read again, so a change costs the same at any collection
    // size; large transactions reload the list whole.
    Subscription watch(std::function<void(const QList<T>&)> onList,
                       std::function<void(const std::exception&)> onError = {}) const {
        auto live = std::make_shared<LiveList>();
        live->list = findAll();
        // Listeners get a shared copy: a listener that writes makes the list
        // change while its own call is still looking at the old one.
        onList(QList<T>(live->list));
        const Collection self = *this;
        return db_->watchCollection(
            collectionId(), [self, live, onList = std::move(onList), onError = std::move(onError)](
                                const std::vector<std::int64_t>& touched) {
                try {
                    self.refresh(*live, touched);
                } catch (const std::exception& e) {
                    live->stale = true;  // reload whole next time
                    if (onError) {
                        onError(e);
                    } else {
                        std::fprintf(stderr, "objectdb: live query of %s failed: %s\n",
                                     qPrintable(self.schema_->descriptor.name), e.what());
                    }
                    return;
                }
                onList(QList<T>(live->list));
            });
    }

    std::int64_t collectionId() const { return schema_->descriptor.id; }
    std::span<const int> offsets() const { return layout_->offsets(); }

  private:
    struct LiveList {
        QList<T> list;  // ascending ids
        bool stale = false;
    };

    static constexpr std::size_t kPatchLimit = 64;

    void refresh(LiveList& live, const std::vector<std::int64_t>& touched) const {
        if (live.stale || touched.size() > kPatchLimit) {
            live.list = findAll();
            live.stale = false;
            return;
        }
        for (std::int64_t id : touched) {
            std::optional<T> now = get(id);
            auto it = std::lower_bound(
                live.list.begin(), live.list.end(), id,
                [this](const T& object, std::int64_t key) { return schema_->getId(object) < key; });
            const bool present = it != live.list.end() && schema_->getId(*it) == id;
            if (now && present) {
                *it = std::move(*now);
            } else if (now) {
                live.list.insert(it, std::move(*now));
            } else if (present) {
                live.list.erase(it);
            }
        }
    }

    Database* db_;
    const CollectionSchema<T>* schema_;
    const ObjectLayout* layout_;
};

}  // namespace objectdb
