#pragma once

#include <stdexcept>
#include <string>

namespace dartfmt {

// Thrown inside the formatter to refuse the input; caught at the public entry points and turned
// into a FormatError.
class FormatFailure : public std::runtime_error {
  public:
    FormatFailure(int line, int column, const std::string& message)
        : std::runtime_error(message), line_(line), column_(column) {}

    int line() const { return line_; }
    int column() const { return column_; }

  private:
    int line_;
    int column_;
};

// A refusal of the text itself: it does not lex, or its brackets do not pair or nest too deep.
// Met while the parser looks ahead, it ends the reading: no other way of parsing the tokens gets
// past it, so the parser's tentative reads let it through instead of trying another way.
class TextFailure : public FormatFailure {
  public:
    using FormatFailure::FormatFailure;
};

}  // namespace dartfmt
