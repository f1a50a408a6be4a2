#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dartfmt {

enum class TokenKind : std::uint8_t { Identifier, Number, String, Punct, Eof };

// A comment in the source, kept so that it can be written back where it stood.
struct Comment {
    std::string_view text;
    int line = 0;
    int column = 0;
    bool isLine = false;     // "// ..." rather than "/* ... */"
    int newlinesBefore = 0;  // line breaks between the previous token or comment and this one
};

// Tokens are many (about one per four bytes of source) and live as long as their declaration is
// formatted, so a token holds no memory of its own: its comments sit in one list beside the
// tokens.
struct Token {
    TokenKind kind = TokenKind::Eof;
    int line = 1;  // 1-based
    int column = 1;
    int newlinesBefore = 0;  // line breaks between the previous token (or comment) and this one
    int match = -1;          // index of the matching bracket for ( ) [ ] { }
    // The comments between the previous token and this one: `commentCount` of them from index
    // `firstComment` of the comment list the lexer filled.
    int firstComment = 0;
    int commentCount = 0;
    std::string_view text;

    // The parser asks this several times per token, mostly with texts of another first letter.
    bool is(std::string_view t) const {
        return kind != TokenKind::String && text.size() == t.size() &&
               (t.empty() || (text[0] == t[0] && text == t));
    }
    bool hasComments() const { return commentCount > 0; }
};

// The tokens of a text, ending with one Eof token, and the comments between them.
struct TokenList {
    std::vector<Token> tokens;
    std::vector<Comment> comments;

    std::span<const Comment> commentsBefore(const Token& token) const {
        return std::span<const Comment>(comments).subspan(static_cast<size_t>(token.firstComment),
                                                          static_cast<size_t>(token.commentCount));
    }
    // Line breaks before the token or, when comments precede it, before the first of them.
    int newlinesBeforeLeading(const Token& token) const {
        return token.hasComments()
                   ? comments[static_cast<size_t>(token.firstComment)].newlinesBefore
                   : token.newlinesBefore;
    }
};

}  // namespace dartfmt
