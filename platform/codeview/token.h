#pragma once

#include <cstdint>
#include <string_view>

namespace codeview {

// The classes a lexer sorts code into. Their names match the keys of the
// code styles ("keyword", "built_in", ...); punctuation and whitespace get no
// token and are drawn in the style's default colour.
enum class TokenClass : std::uint8_t {
    Keyword,
    BuiltIn,
    Type,
    Literal,
    Number,
    String,
    Subst,  // interpolation inside a string: $name, ${expr}
    Comment,
    Title,   // the name a declaration introduces (class, function, constructor)
    Params,  // names in a declaration's parameter list
    Meta,    // annotations such as @override
    Attr,    // JSON member names
};

inline constexpr int kTokenClassCount = static_cast<int>(TokenClass::Attr) + 1;

// The style key of a token class, e.g. "built_in" for TokenClass::BuiltIn.
std::string_view tokenClassName(TokenClass cls);

// One classified stretch of text: `length` UTF-16 units from `start`.
struct Token {
    int start = 0;
    int length = 0;
    TokenClass cls = TokenClass::Keyword;

    bool operator==(const Token&) const = default;
};

}  // namespace codeview
