#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "objectdb/property_type.h"

namespace objectdb {

// One property of a collection as declared by its schema.
struct PropertySchema {
    int id = 0;
    QString name;
    PropertyType type = PropertyType::long_;
    // For an enumerated byte property: member name to stored byte.
    std::vector<std::pair<QString, int>> enumMap;
};

}  // namespace objectdb
