#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <QString>

namespace objectdb {

class ObjectLayout;

// Reads one stored object without trusting it. A slot that does not lie
// wholly inside the fixed part the object was written with (an older layout)
// or inside the buffer is missing; so is a text whose position is 0 or whose
// position or length points past the end of the object.
class ObjectReader {
  public:
    ObjectReader(std::span<const std::uint8_t> bytes, int fixedSize);

    // The fixed-part size this object was written with, as far as the buffer holds it.
    int fixedSize() const { return fixedSize_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    bool hasSlot(int offset, int width) const;
    std::optional<std::int64_t> readLong(int offset) const;
    std::optional<std::uint8_t> readByte(int offset) const;
    // Throws ObjectDbError when the text's bytes are not well-formed UTF-8.
    std::optional<QString> readString(int offset) const;

    // Throws ObjectDbError unless the object is exactly what ObjectWriter
    // makes under `layout` or under an older layout that it extends: the
    // fixed part ends on a slot boundary inside the buffer; each text slot
    // holds 0 (never written) or the position of a length and well-formed
    // UTF-8 inside the variable part; and those texts fill the variable
    // part end to end, without gap or overlap. An object cut short, partly
    // zeroed or overwritten fails this, where the single reads above would
    // read its texts as missing or short.
    void checkForm(const ObjectLayout& layout) const;

  private:
    std::uint32_t uint24At(std::size_t at) const;

    std::span<const std::uint8_t> bytes_;
    int declaredFixedSize_;
    int fixedSize_;
};

}  // namespace objectdb
