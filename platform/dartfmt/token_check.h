#pragma once

#include <string>
#include <string_view>

#include "token.h"

namespace dartfmt {

// Compares the tokens and comments of two Dart texts, ignoring commas directly before a closing
// bracket (the formatter adds and removes those). Returns "" when they agree, otherwise a short
// description of the first difference.
std::string compareTokens(std::string_view before, std::string_view after);
// The same, for a text already split into `before` (whose source must still be alive).
std::string compareTokens(const TokenList& before, std::string_view after);

}  // namespace dartfmt
