#pragma once

#include <string_view>
#include <vector>

#include "token.h"

namespace dartfmt {

// Splits Dart source text into tokens, one at a time. Refuses (throws TextFailure) unterminated
// strings and comments, stray characters and identifiers that start with a digit; brackets are
// paired by TokenStream. The token texts are views into the source, which must outlive them.
class Lexer {
  public:
    explicit Lexer(std::string_view source);

    // The next token, its brackets not paired; the comments before it are appended to
    // `comments`, which its firstComment indexes. After the Eof token it keeps returning Eof,
    // which carries the comments at the end of the text.
    Token next(std::vector<Comment>& comments);

    // The byte offset in the source of the next character to read.
    size_t offset() const { return pos_; }

    // Display width of a text the way Dart measures strings (UTF-16 code units).
    static int displayWidth(std::string_view text);
    // `text` without the white space Dart's trimRight removes from its end (Unicode spaces
    // included), as the end of a line comment is written back.
    static std::string_view trimTrailingWhitespace(std::string_view text);

  private:
    void skipTrivia(Token& token, std::vector<Comment>& comments);
    void lexToken(Token& token);
    void lexNumber(Token& token);
    void lexString(Token& token, bool raw);
    [[noreturn]] void fail(int line, int column, const std::string& message) const;
    char peek(size_t ahead = 0) const;
    void advance(size_t count = 1);

    std::string_view src_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace dartfmt
