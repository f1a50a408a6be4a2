#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "objectdb/property_schema.h"

namespace objectdb {

// What a collection declares to the store, independent of its object type.
// Property ids must be 0..n-1.
struct SchemaDescriptor {
    QString name;
    std::int64_t id = 0;
    QString idName = QStringLiteral("id");
    QString version;
    std::vector<PropertySchema> properties;
};

}  // namespace objectdb
