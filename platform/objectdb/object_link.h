#pragma once

#include <cstdint>

namespace objectdb {

// A link from one object to another. The store keeps no links yet; a schema
// whose routine reports any is refused when an object is put.
struct ObjectLink {
    std::int64_t targetCollectionId = 0;
    std::int64_t targetId = 0;
};

}  // namespace objectdb
