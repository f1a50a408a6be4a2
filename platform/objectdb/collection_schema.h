#pragma once

#include <any>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "objectdb/object_link.h"
#include "objectdb/object_reader.h"
#include "objectdb/object_writer.h"
#include "objectdb/schema_descriptor.h"

namespace objectdb {

// Marker returned by a getId routine for an object that has no id yet: the
// store assigns one on insert.
inline constexpr std::int64_t kAutoIncrement = std::numeric_limits<std::int64_t>::min();

// A collection's declaration plus the routines that turn its objects into
// their stored form and back. `offsets` holds one offset per property id and,
// as its last element, the size of the fixed part.
template <class T>
struct CollectionSchema {
    SchemaDescriptor descriptor;
    std::int64_t (*estimateSize)(const T& object, std::span<const int> offsets);
    void (*serialize)(const T& object, ObjectWriter& writer, std::span<const int> offsets);
    T (*deserialize)(std::int64_t id, const ObjectReader& reader, std::span<const int> offsets);
    std::any (*deserializeProp)(const ObjectReader& reader, int propertyId, int offset);
    std::int64_t (*getId)(const T& object);
    std::vector<ObjectLink> (*getLinks)(const T& object);
    void (*attach)(T& object, std::int64_t id);
};

}  // namespace objectdb
