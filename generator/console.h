#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace generator {

// Where the generator's console lines and its error messages go. The app prints console lines on
// standard output; the command-line tool sends them to standard error; tests collect them.
class Console {
  public:
    // Receives one console line, without its newline.
    using LineSink = std::function<void(std::string_view)>;
    // Receives error text exactly as it is to be written (newlines included).
    using ErrorSink = std::function<void(std::string_view)>;

    // A generation stops printing console lines after this many; hostile input could otherwise
    // ask for billions of identical lines. Ordinary samples print a handful.
    static constexpr std::uint64_t kMaxLines = 100000;

    Console(LineSink lines, ErrorSink errors);

    // Standard output, one flushed line each.
    static LineSink standardOutput();
    // Standard error, flushed.
    static ErrorSink standardError();

    void line(std::string_view text);
    void repeat(std::string_view text, std::uint64_t count);
    void error(std::string_view text);

  private:
    LineSink lines_;
    ErrorSink errors_;
    std::uint64_t written_ = 0;
    bool noticed_ = false;
};

}  // namespace generator
