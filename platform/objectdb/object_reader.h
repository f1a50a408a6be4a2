#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <QString>

namespace objectdb {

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

  private:
    std::uint32_t uint24At(std::size_t at) const;

    std::span<const std::uint8_t> bytes_;
    int fixedSize_;
};

}  // namespace objectdb
