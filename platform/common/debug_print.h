#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// Writes one debug line to standard output and flushes it at once, so that a
// pipe or a killed process never loses the last lines. The program's only
// log; nothing else goes to standard output. Usable from every layer: it
// needs nothing but the standard library.
void debugPrint(std::string_view line);

// Several debug lines in one write, flushed once: `lines` holds each line
// followed by its line break. For a long print that a write and a flush per
// line would make slow.
void debugPrintLines(std::string_view lines);

// The same for a Qt text (QString and the like), written as UTF-8. A template
// so that this header, and the layers that do without Qt, need no Qt header.
template <typename Text>
requires requires(const Text& text) {
    text.toUtf8();
}
void debugPrint(const Text& line) {
    const auto utf8 = line.toUtf8();
    debugPrint(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace common
