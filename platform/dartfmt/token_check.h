#pragma once

#include <string>
#include <string_view>

#include "token.h"

namespace dartfmt {

class TokenStream;

// Compares the tokens and comments of two Dart texts, ignoring commas directly before a closing
// bracket (the formatter adds and removes those). Returns "" when they agree, otherwise a short
// description of the first difference.
std::string compareTokens(std::string_view before, std::string_view after);
// The same, for the tokens [from, to) of a stream, already lexed, as `before`: a part of a
// text compared with what that part became.
std::string compareTokens(TokenStream& tokens, size_t from, size_t to, std::string_view after);

}  // namespace dartfmt
