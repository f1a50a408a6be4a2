#pragma once

#include <cstdint>
#include <vector>

namespace objectdb {

// One object as the store keeps it: its id, the fixed-part size it was
// written with and its stored form.
struct StoredObject {
    std::int64_t id = 0;
    int fixedSize = 0;
    std::vector<std::uint8_t> data;
};

}  // namespace objectdb
