#pragma once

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

    // One offset per property id, then the fixed-part size.
    const std::vector<int>& offsets() const { return offsets_; }
    int fixedSize() const { return offsets_.back(); }

    // A one-line text of ids, names, types and offsets; two layouts with equal
    // descriptions place every property identically.
    QString description() const { return description_; }

    // Whether objects written with `older` read correctly with this layout:
    // every property of `older` keeps its id, name, type and offset here.
    bool extends(const QString& olderDescription) const;

  private:
    std::vector<int> offsets_;
    QString description_;
};

}  // namespace objectdb
