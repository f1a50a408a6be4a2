#pragma once

#include <string>
#include <string_view>

namespace dartfmt {

struct FormatOptions {
    int pageWidth = 80;
    int indent = 0;  // leading indentation of every line, in blanks
};

// Where and why the formatter refused its input. Lines and columns are 1-based.
struct FormatError {
    int line = 0;
    int column = 0;
    std::string message;

    // "line L, column C: message"
    std::string toString() const;
};

struct FormatResult {
    bool ok = false;
    std::string text;   // the formatted source when ok
    FormatError error;  // why the input was refused when !ok
};

// Formats a whole compilation unit. The result ends with a newline unless the source is empty
// (then it is empty too).
FormatResult formatCompilationUnit(std::string_view source, const FormatOptions& options = {});

// Formats a single statement (or expression statement); no final newline.
FormatResult formatStatement(std::string_view source, const FormatOptions& options = {});

}  // namespace dartfmt
