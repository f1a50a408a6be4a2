#pragma once

namespace objectdb {

// How a property is kept in the fixed part of an object.
enum class PropertyType {
    byte_,   // 1 byte; also used for enumerations stored by ordinal
    long_,   // 8 bytes, two's complement, little-endian
    string,  // 3 bytes: 24-bit position of the text's length and UTF-8 data
};

// Width of a property's slot in the fixed part, in bytes.
constexpr int slotSize(PropertyType type) {
    switch (type) {
        case PropertyType::byte_:
            return 1;
        case PropertyType::long_:
            return 8;
        case PropertyType::string:
            return 3;
    }
    return 0;
}

}  // namespace objectdb
