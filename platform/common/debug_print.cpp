/*
 * Writes raw bytes to standard output with fwrite, adding a line break only in debugPrint, and
 * flushes at once.
 */
#include "common/debug_print.h"

#include <cstdio>

namespace common {

void debugPrint(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void debugPrintLines(std::string_view lines) {
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
}

}  // namespace common
