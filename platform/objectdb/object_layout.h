#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "objectdb/schema_descriptor.h"

namespace objectdb {

// Where each property of a collection sits in an object's fixed part: slots in
// property id order from byte 0, followed by the variable part.
class ObjectLayout {
  public:
    // Throws ObjectDbError when the property ids are not exactly 0..n-1.
    explicit ObjectLayout(const SchemaDescriptor& schema);
    // The layout a description() was made from; nullopt for any text that
    // description() would not give back exactly (edited or damaged).
    static std::optional<ObjectLayout> fromDescription(const QString& description);

    // One offset per property id, then the fixed-part size.
    const std::vector<int>& offsets() const { return offsets_; }
    int fixedSize() const { return offsets_.back(); }
    // One type per property id.
    const std::vector<PropertyType>& types() const { return types_; }

    // A one-line text of ids, names, types and offsets; two layouts with equal
    // descriptions place every property identically.
    QString description() const { return description_; }

    // Whether objects written with the described layout read correctly with
    // this one and the other way round: one layout is the other plus
    // properties at the end (added, or dropped again), so every property that
    // both know keeps its id, name, type and offset.
    bool compatibleWith(const QString& otherDescription) const;

  private:
    std::vector<int> offsets_;
    std::vector<PropertyType> types_;
    QString description_;
};

}  // namespace objectdb
