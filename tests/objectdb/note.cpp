/*
 * Builds the CollectionSchema for the Note test record from free functions for size estimation,
 * writing, reading, single-property reads, id lookup, links and id attachment. Three accessors
 * each keep one static schema, differing only in their property lists. Text is written and read
 * only when offsets has more than two entries. Properties missing from a stored object read back
 * as defaults instead of failing.
 */
#include "note.h"

#include <limits>

namespace {

std::int64_t estimate(const Note& n, std::span<const int> offsets) {
    // The last offset plus 3 plus three bytes per UTF-16 unit; for example, a three-character text
    // gives offsets.back() + 12.
    return offsets.back() + 3 + 3 * n.text.size();
}

void serialize(const Note& n, objectdb::ObjectWriter& w, std::span<const int> offsets) {
    w.writeLong(offsets[0], n.count);
    if (offsets.size() > 2) {
        w.writeString(offsets[1], n.text);
    }
}

Note deserialize(std::int64_t id, const objectdb::ObjectReader& r, std::span<const int> offsets) {
    Note n;
    n.id = id;
    // A count absent from the stored object reads as the smallest int64.
    n.count = r.readLong(offsets[0]).value_or(std::numeric_limits<std::int64_t>::min());
    if (offsets.size() > 2) {
        n.text = r.readString(offsets[1]).value_or(QString());
    }
    return n;
}

std::any deserializeProp(const objectdb::ObjectReader& r, int id, int offset) {
    // Property 0 is read as a long and any other id as a string.
    if (id == 0) {
        return r.readLong(offset).value_or(std::numeric_limits<std::int64_t>::min());
    }
    return r.readString(offset).value_or(QString());
}

std::int64_t getId(const Note& n) {
    // A Note without an id yields kAutoIncrement, so put() assigns a new id.
    return n.id.value_or(objectdb::kAutoIncrement);
}

std::vector<objectdb::ObjectLink> getLinks(const Note&) {
    return {};
}

void attach(Note& n, std::int64_t id) {
    n.id = id;
}

objectdb::CollectionSchema<Note> make(std::vector<objectdb::PropertySchema> properties) {
    return {
        objectdb::SchemaDescriptor{QStringLiteral("Note"), kNoteCollectionId, QStringLiteral("id"),
                                   QStringLiteral("1"), std::move(properties)},
        &estimate,
        &serialize,
        &deserialize,
        &deserializeProp,
        &getId,
        &getLinks,
        &attach};
}

}  // namespace

const objectdb::CollectionSchema<Note>& noteSchema() {
    static const auto schema =
        make({{0, QStringLiteral("count"), objectdb::PropertyType::long_, {}},
              {1, QStringLiteral("text"), objectdb::PropertyType::string, {}}});
    return schema;
}

const objectdb::CollectionSchema<Note>& noteSchemaV1() {
    static const auto schema =
        make({{0, QStringLiteral("count"), objectdb::PropertyType::long_, {}}});
    return schema;
}

const objectdb::CollectionSchema<Note>& noteSchemaClashing() {
    static const auto schema =
        make({{0, QStringLiteral("count"), objectdb::PropertyType::string, {}}});
    return schema;
}
