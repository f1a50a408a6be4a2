#pragma once

#include <string_view>
#include <vector>

namespace dartfmt {

enum class TokenKind { Identifier, Number, String, Punct, Eof };

// A comment in the source, kept so that it can be written back where it stood.
struct Comment {
    std::string_view text;
    int line = 0;
    int column = 0;
    bool isLine = false;     // "// ..." rather than "/* ... */"
    int newlinesBefore = 0;  // line breaks between the previous token or comment and this one
};

struct Token {
    TokenKind kind = TokenKind::Eof;
    std::string_view text;
    int line = 1;  // 1-based
    int column = 1;
    int newlinesBefore = 0;  // line breaks between the previous token (or comment) and this one
    std::vector<Comment> comments;  // comments between the previous token and this one
    int match = -1;                 // index of the matching bracket for ( ) [ ] { }

    bool is(std::string_view t) const { return kind != TokenKind::String && text == t; }
};

}  // namespace dartfmt
