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

}  // namespace dartfmt
