#include "dart_formatter.h"

namespace dartfmt {

std::string FormatError::toString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// Pass-through until the real formatter lands: the text is handed back unchanged.
FormatResult formatCompilationUnit(std::string_view source, const FormatOptions&) {
    return FormatResult{true, std::string(source), {}};
}

FormatResult formatStatement(std::string_view source, const FormatOptions&) {
    return FormatResult{true, std::string(source), {}};
}

}  // namespace dartfmt
