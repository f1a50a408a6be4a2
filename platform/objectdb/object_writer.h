#pragma once

#include <cstdint>
#include <vector>

#include <QStringView>

namespace objectdb {

// Builds one object's stored form: a zero-filled fixed part of slots followed
// by a variable part to which texts are appended. All integers little-endian.
class ObjectWriter {
  public:
    // sizeHint only sizes the first allocation; the buffer grows as needed.
    ObjectWriter(int fixedSize, std::size_t sizeHint);

    void writeLong(int offset, std::int64_t value);
    void writeByte(int offset, std::uint8_t value);
    // Appends the text at the end of the variable part: a 24-bit byte length
    // and the UTF-8 bytes; the slot gets the 24-bit position of that length.
    // Throws ObjectDbError when the position or length does not fit 24 bits.
    void writeString(int offset, QStringView text);

    int fixedSize() const { return fixedSize_; }
    const std::vector<std::uint8_t>& bytes() const { return buffer_; }
    std::vector<std::uint8_t> takeBytes() { return std::move(buffer_); }

  private:
    // Throws ObjectDbError when the slot does not lie inside the fixed part.
    void checkSlot(int offset, int width) const;
    void putUint24(std::size_t at, std::uint32_t value);

    int fixedSize_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace objectdb
