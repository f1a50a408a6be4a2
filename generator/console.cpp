#include "generator/console.h"

#include <cstdio>
#include <string>

namespace generator {

Console::Console(LineSink lines, ErrorSink errors)
    : lines_(lines ? std::move(lines) : standardOutput()),
      errors_(errors ? std::move(errors) : standardError()) {}

Console::LineSink Console::standardOutput() {
    return [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

Console::ErrorSink Console::standardError() {
    return [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    };
}

void Console::line(std::string_view text) {
    repeat(text, 1);
}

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

}  // namespace generator
