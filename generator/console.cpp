/*
 * Routes one generation's console lines and error text to the caller's sinks or, when a sink is
 * empty, to flushed standard output and standard error. It caps console lines at kMaxLines per
 * Console, reporting the cut once on the error sink.
 */
#include "generator/console.h"

#include <cstdio>
#include <string>

namespace generator::internal {

namespace {

void writeLineToStandardOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeToStandardError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

Console::Console(LineSink lines, ErrorSink errors)
    : lines_(lines ? std::move(lines) : LineSink(writeLineToStandardOutput)),
      errors_(errors ? std::move(errors) : ErrorSink(writeToStandardError)) {}

void Console::line(std::string_view text) {
    repeat(text, 1);
}

// written_ counts across every line and repeat call on this Console. Example: with written_ at
// kMaxLines - 2 and count 5, two lines go out, the third prints the one-time notice, and the call
// returns.
void Console::repeat(std::string_view text, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (written_ >= kMaxLines) {
            if (!noticed_) {
                noticed_ = true;
                error("Further console lines of this generation are left out (more than " +
                      std::to_string(kMaxLines) + ").\n");
            }
            return;
        }
        ++written_;
        lines_(text);
    }
}

void Console::error(std::string_view text) {
    errors_(text);
}

}  // namespace generator::internal
