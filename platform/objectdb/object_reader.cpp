/*
 * Reads an object's fields without trusting its bytes, and checks its whole form. Slots are
 * little-endian values inside the fixed part; a text slot holds the 24-bit position of a 24-bit
 * length followed by UTF-8 in the variable part. The single reads answer nullopt for anything out
 * of range, while checkForm walks the text slots in position order to show that the texts fill the
 * variable part exactly.
 */
#include "objectdb/object_reader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "objectdb/object_db_error.h"
#include "objectdb/object_layout.h"
#include "objectdb/utf8_codec.h"

namespace objectdb {

// The clamp keeps later bounds checks inside the buffer even for a negative or oversized stored
// size, e.g. 40 over a 32-byte buffer becomes 32; the declared value is kept so checkForm can
// refuse it.
ObjectReader::ObjectReader(std::span<const std::uint8_t> bytes, int fixedSize)
    : bytes_(bytes),
      declaredFixedSize_(fixedSize),
      fixedSize_(static_cast<int>(
          std::clamp<std::int64_t>(fixedSize, 0, static_cast<std::int64_t>(bytes.size())))) {}

bool ObjectReader::hasSlot(int offset, int width) const {
    // Comparing offset with fixedSize_ - width cannot overflow; a slot past an older, shorter
    // fixed part reads as missing instead of reading variable-part bytes.
    return offset >= 0 && offset <= fixedSize_ - width;
}

std::uint32_t ObjectReader::uint24At(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes_[at]) |
           (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[at + 2]) << 16);
}

std::optional<std::int64_t> ObjectReader::readLong(int offset) const {
    if (!hasSlot(offset, 8)) {
        return std::nullopt;
    }
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) {
        u |= static_cast<std::uint64_t>(bytes_[static_cast<std::size_t>(offset + i)]) << (8 * i);
    }
    return static_cast<std::int64_t>(u);
}

std::optional<std::uint8_t> ObjectReader::readByte(int offset) const {
    if (!hasSlot(offset, 1)) {
        return std::nullopt;
    }
    return bytes_[static_cast<std::size_t>(offset)];
}

std::optional<QString> ObjectReader::readString(int offset) const {
    if (!hasSlot(offset, 3)) {
        return std::nullopt;
    }
    const std::size_t position = uint24At(static_cast<std::size_t>(offset));
    const std::size_t size = bytes_.size();
    if (position == 0 || position > size || size - position < 3) {
        return std::nullopt;
    }
    const std::size_t length = uint24At(position);
    // Subtracting avoids wraparound: with size 20 and position 10, 7 bytes follow the length, so a
    // length of 8 is missing.
    if (size - position - 3 < length) {
        return std::nullopt;
    }
    std::optional<QString> text = decodeUtf8Strict(bytes_.subspan(position + 3, length));
    if (!text) {
        throw ObjectDbError("malformed UTF-8 in the text at offset " + std::to_string(offset));
    }
    return text;
}

void ObjectReader::checkForm(const ObjectLayout& layout) const {
    const std::vector<int>& offsets = layout.offsets();
    // A size that was clamped fails here, as does one that is not among the layout's offsets, i.e.
    // not the end of some prefix of its slots; being such an end is what lets an older layout
    // pass.
    if (declaredFixedSize_ != fixedSize_ ||
        std::find(offsets.begin(), offsets.end(), fixedSize_) == offsets.end()) {
        throw ObjectDbError("the fixed part of " + std::to_string(declaredFixedSize_) +
                            " bytes does not fit the layout or the object of " +
                            std::to_string(bytes_.size()) + " bytes");
    }
    std::vector<std::pair<std::size_t, int>> texts;  // (position, slot offset)
    for (std::size_t p = 0; p < layout.types().size(); ++p) {
        if (layout.types()[p] == PropertyType::string && hasSlot(offsets[p], 3)) {
            if (const std::size_t position = uint24At(static_cast<std::size_t>(offsets[p]))) {
                texts.emplace_back(position, offsets[p]);
            }
        }
    }
    // Sorted by position, each text must start where the previous one ended, beginning at the end
    // of the fixed part; never-written slots (position 0) take no room.
    std::sort(texts.begin(), texts.end());
    std::size_t end = static_cast<std::size_t>(fixedSize_);
    for (const auto& [position, slotOffset] : texts) {
        // A copy: clang 14 cannot capture a structured binding.
        const auto slot = slotOffset;
        const auto refuse = [slot](const char* what) {
            throw ObjectDbError("the text at offset " + std::to_string(slot) + what);
        };
        if (position > bytes_.size() || bytes_.size() - position < 3 ||
            bytes_.size() - position - 3 < uint24At(position)) {
            refuse(" reaches past the end of the object");
        }
        if (position != end) {
            refuse(" does not start where the texts before it end");
        }
        readString(slot);  // throws on malformed UTF-8
        end = position + 3 + uint24At(position);
    }
    if (end != bytes_.size()) {
        throw ObjectDbError("the object holds " + std::to_string(bytes_.size() - end) +
                            " bytes after its last text");
    }
}

}  // namespace objectdb
