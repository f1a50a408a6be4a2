/*
 * Builds an object's stored bytes for ObjectReader to read: a zero-filled fixed part of the given
 * size, then the texts. Values go little-endian into their slots; each text is appended as a
 * 24-bit length and its UTF-8, and its slot gets the 24-bit position of that length.
 */
#include "objectdb/object_writer.h"

#include <algorithm>
#include <string>

#include "objectdb/object_db_error.h"
#include "objectdb/utf8_codec.h"

namespace objectdb {

namespace {
constexpr std::uint32_t kMaxUint24 = 0xFFFFFF;
}

ObjectWriter::ObjectWriter(int fixedSize, std::size_t sizeHint) : fixedSize_(fixedSize) {
    if (fixedSize < 0) {
        throw ObjectDbError("negative fixed-part size");
    }
    // Zero-filling leaves every text slot that is never written at position 0, which reads as
    // missing.
    buffer_.reserve(std::max(sizeHint, static_cast<std::size_t>(fixedSize)));
    buffer_.resize(static_cast<std::size_t>(fixedSize), 0);
}

void ObjectWriter::checkSlot(int offset, int width) const {
    if (offset < 0 || offset > fixedSize_ - width) {
        throw ObjectDbError("slot at offset " + std::to_string(offset) +
                            " lies outside the fixed part");
    }
}

void ObjectWriter::putUint24(std::size_t at, std::uint32_t value) {
    buffer_[at] = static_cast<std::uint8_t>(value);
    buffer_[at + 1] = static_cast<std::uint8_t>(value >> 8);
    buffer_[at + 2] = static_cast<std::uint8_t>(value >> 16);
}

void ObjectWriter::writeLong(int offset, std::int64_t value) {
    checkSlot(offset, 8);
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        buffer_[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

void ObjectWriter::writeByte(int offset, std::uint8_t value) {
    checkSlot(offset, 1);
    buffer_[static_cast<std::size_t>(offset)] = value;
}

void ObjectWriter::writeString(int offset, QStringView text) {
    checkSlot(offset, 3);
    // checkSlot passing means the fixed part has at least 3 bytes, so a text's position is never
    // the 0 that marks an unwritten text.
    const std::size_t position = buffer_.size();
    buffer_.resize(position + 3);
    appendUtf8(text, buffer_);
    const std::size_t length = buffer_.size() - position - 3;
    if (position > kMaxUint24 || length > kMaxUint24) {
        // Cutting the appended bytes off leaves the buffer and the slot as they were before the
        // call.
        buffer_.resize(position);
        throw ObjectDbError("object too large: a text position or length exceeds 16 MiB");
    }
    putUint24(static_cast<std::size_t>(offset), static_cast<std::uint32_t>(position));
    putUint24(position, static_cast<std::uint32_t>(length));
}

}  // namespace objectdb
