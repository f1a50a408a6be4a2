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

    // Returns the object's id after storing it. An object without an id is
    // inserted under a new one (never replacing anything), which is attached
    // to it; an object with an id replaces the stored one or is inserted
    // under that id. Needs a write transaction.
    std::int64_t put(T& object) {
        if (!schema_->getLinks(object).empty()) {
            throw ObjectDbError("links between objects are not supported");
        }
        std::int64_t id = schema_->getId(object);
        const bool isNew = id == kAutoIncrement;
        if (isNew) {
            id = db_->nextAutoId(collectionId());
        }
        const ObjectWriter writer = encode(*schema_, *layout_, object);
        if (isNew) {
            db_->insertObject(collectionId(), id, writer.fixedSize(), writer.bytes());
        } else {
            db_->putObject(collectionId(), id, writer.fixedSize(), writer.bytes());
        }
        schema_->attach(object, id);
        return id;
    }

    // Changes the stored object with that id on the store's background
    // writer: `change` runs on the writer thread with the object as stored
    // at that moment and returns its new value; nothing happens when there
    // is no such object. Changes of the same id and kind that are still
    // waiting are replaced by the newest. done (may be empty) runs on this
    // thread, from the event loop. `change` must be safe to run on another
    // thread: capture values, not references to this thread's objects.
    void updateInBackground(std::int64_t id, int kind, std::function<T(T)> change,
                            BackgroundWriter::Done done = {}) {
        const CollectionSchema<T>* schema = schema_;
        const ObjectLayout* layout = layout_;  // both outlive the writer
        db_->updateInBackground(
            collectionId(), id, kind,
            [schema, layout, change = std::move(change)](const StoredObject& stored) {
                const ObjectReader reader(stored.data, stored.fixedSize);
                auto changed = std::make_shared<const T>(
                    change(schema->deserialize(stored.id, reader, layout->offsets())));
                ObjectWriter writer = encode(*schema, *layout, *changed);
                return BackgroundWriter::Encoded{writer.fixedSize(), writer.takeBytes(),
                                                 std::move(changed)};
            },
            std::move(done));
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

    // Up to `limit` objects in ascending id order. An object that cannot be
    // read (malformed text written by something else) is left out, reported
    // once on standard error and left in the file untouched.
    QList<T> findAll(std::size_t limit = kNoLimit) const {
        QList<T> result;
        db_->forEachObject(collectionId(), limit,
                           [&](std::int64_t id, int fixedSize, std::span<const std::uint8_t> data) {
                               if (std::optional<T> object = decodeOrSkip(id, fixedSize, data)) {
                                   result.append(std::move(*object));
                               }
                           });
        return result;
    }

    std::size_t count() const { return db_->countObjects(collectionId()); }

    // A live query over the whole collection (objects that cannot be read
    // left out as in findAll): onList gets the current list at once (a
    // failure of that first query is thrown from here) and again, from the
    // event loop, after committed changes; one delivery per event-loop turn
    // however many commits came in between, each the complete list as the
    // store then holds it. A later failing query goes to onError, or to
    // standard error when there is none.
    //
    // The list is kept between deliveries and only the objects that commits
    // touched are read again, so a change costs the same at any collection
    // size; many changes at once reload the list whole.
    Subscription watch(std::function<void(const QList<T>&)> onList,
                       std::function<void(const std::exception&)> onError = {}) const {
        auto live = std::make_shared<LiveList>();
        auto listener = std::make_shared<std::function<void(const QList<T>&)>>(std::move(onList));
        const Collection self = *this;
        // Registered before the first read, so that a commit made from here
        // on, even by the first delivery's listener, is delivered again.
        Subscription subscription = db_->watchCollection(
            collectionId(),
            [self, live, onError = std::move(onError)](const LiveQueries::Touched& touched) {
                try {
                    self.refresh(*live, touched);
                    return true;
                } catch (const std::exception& e) {
                    live->stale = true;  // reload whole next time
                    if (onError) {
                        onError(e);
                    } else {
                        std::fprintf(stderr, "objectdb: live query of %s failed: %s\n",
                                     qPrintable(self.schema_->descriptor.name), e.what());
                    }
                    return false;
                }
            },
            // Listeners get their own copy: a listener that writes makes the
            // kept list change while its call is still looking at the old one.
            [live, listener] { (*listener)(QList<T>(live->list)); });
        live->list = findAll();
        (*listener)(QList<T>(live->list));
        return subscription;
    }

    std::int64_t collectionId() const { return schema_->descriptor.id; }
    std::span<const int> offsets() const { return layout_->offsets(); }

  private:
    struct LiveList {
        QList<T> list;  // ascending ids
        bool stale = false;
    };

    static constexpr std::size_t kPatchLimit = 64;

    static ObjectWriter encode(const CollectionSchema<T>& schema, const ObjectLayout& layout,
                               const T& object) {
        const std::span<const int> offsets = layout.offsets();
        const std::int64_t estimate = schema.estimateSize(object, offsets);
        ObjectWriter writer(layout.fixedSize(),
                            estimate > 0 ? static_cast<std::size_t>(estimate) : std::size_t{0});
        schema.serialize(object, writer, offsets);
        return writer;
    }

    std::optional<T> decodeOrSkip(std::int64_t id, int fixedSize,
                                  std::span<const std::uint8_t> data) const {
        try {
            const ObjectReader reader(data, fixedSize);
            return schema_->deserialize(id, reader, layout_->offsets());
        } catch (const ObjectDbError& e) {
            db_->reportDamagedObject(collectionId(), id, e.what());
            return std::nullopt;
        }
    }

    // Objects the background writer stored come with the commit; only the
    // others are read from the store.
    void refresh(LiveList& live, const LiveQueries::Touched& touched) const {
        if (live.stale || touched.size() > kPatchLimit) {
            live.list = findAll();
            live.stale = false;
            return;
        }
        for (const auto& [id, object] : touched) {
            std::optional<T> now;
            if (object) {
                now = *static_cast<const T*>(object.get());
            } else if (std::optional<StoredObject> stored = db_->getObject(collectionId(), id)) {
                now = decodeOrSkip(id, stored->fixedSize, stored->data);
            }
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
