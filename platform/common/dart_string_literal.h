#pragma once

#include <string>
#include <string_view>

namespace common {

// The body of a single-quoted Dart string literal holding the UTF-8 `text`
// exactly: backslashes, single quotes, dollar signs and control characters
// are escaped; everything else, non-ASCII included, is written as it is.
// Shared by every writer of Dart source (generated classes, request code).
std::string escapeDartSingleQuoted(std::string_view text);

// The whole literal: the escaped body between single quotes.
std::string dartSingleQuoted(std::string_view text);

}  // namespace common
