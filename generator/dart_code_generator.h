#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/console.h"

namespace generator {

// The entry of the class generator: JSON sample in, Dart data classes out.
class DartCodeGenerator {
  public:
    struct Result {
        enum class Status {
            Ok,             // `text` is the formatted code (empty for a scalar document)
            InvalidJson,    // the sample did not decode; `text` is empty
            FormatRefused,  // `text` is the raw text under a "// Could not format" line
        };
        Status status = Status::Ok;
        std::string text;     // what generate returns
        std::string raw;      // the text before formatting
        std::string message;  // the decoder's or the formatter's complaint
    };

    explicit DartCodeGenerator(std::string rootClassName,
                               std::optional<std::string> classPrefix = std::nullopt,
                               std::optional<std::string> classSuffix = std::nullopt);

    // Console lines go to standard output and error text to standard error unless redirected.
    void setConsole(Console::LineSink lines, Console::ErrorSink errors = nullptr);

    // The formatted code for a JSON sample; "" when the sample is not JSON (the decoding message
    // then goes to the error sink).
    std::string generate(std::string_view json) const;

    // The text handed to the formatter, with the same console lines and messages as generate.
    std::string generateRaw(std::string_view json) const;

    // Everything one generation yields. `format` false stops before the formatter.
    Result run(std::string_view json, bool format = true) const;

    const std::string& rootClassName() const { return rootClassName_; }

  private:
    std::string rootClassName_;
    std::optional<std::string> classPrefix_;
    std::optional<std::string> classSuffix_;
    Console::LineSink lines_;
    Console::ErrorSink errors_;
};

}  // namespace generator
