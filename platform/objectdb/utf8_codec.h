#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QString>
#include <QStringView>

namespace objectdb {

// UTF-8 for stored texts. Qt's own conversions drop a leading byte-order mark
// and turn lone surrogates into '?', which would make texts change on a round
// trip, so the store converts itself.

// Appends the UTF-8 form of text; a lone surrogate is written as U+FFFD.
void appendUtf8(QStringView text, std::vector<std::uint8_t>& out);

// Decodes well-formed UTF-8 only: overlong forms, surrogates, code points past
// U+10FFFF and truncated sequences are refused with nullopt.
std::optional<QString> decodeUtf8Strict(std::span<const std::uint8_t> bytes);

}  // namespace objectdb
