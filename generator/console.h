#pragma once

#include <cstdint>
#include <string_view>

#include "generator/dart_code_generator.h"

namespace generator::internal {

// Where one generation's console lines and error messages go: the sinks the caller gave, or
// standard output and standard error. The app prints console lines on standard output; the
// command-line tool sends them to standard error; tests collect them.
class Console {
  public:
    using LineSink = DartCodeGenerator::LineSink;
    using ErrorSink = DartCodeGenerator::ErrorSink;

    // A generation stops printing console lines after this many; hostile input could otherwise
    // ask for billions of identical lines. Ordinary samples print a handful.
    static constexpr std::uint64_t kMaxLines = 100000;

    // An empty sink stands for standard output (lines, one flushed line each) or standard error
    // (errors, flushed).
    Console(LineSink lines, ErrorSink errors);

    void line(std::string_view text);
    void repeat(std::string_view text, std::uint64_t count);
    void error(std::string_view text);

  private:
    LineSink lines_;
    ErrorSink errors_;
    std::uint64_t written_ = 0;
    bool noticed_ = false;
};

}  // namespace generator::internal
