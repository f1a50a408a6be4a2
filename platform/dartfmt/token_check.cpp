#include "token_check.h"

#include <vector>

#include "format_failure.h"
#include "lexer.h"

namespace dartfmt {

namespace {

// Streams the significant parts of a text: tokens and comments, minus commas directly before a
// closing bracket.
class SignificantStream {
  public:
    explicit SignificantStream(std::string_view text) : lexer_(text) { lookahead_ = lexer_.next(); }

    // False at the end of the text.
    bool next(std::string_view& out) {
        while (true) {
            if (commentIndex_ < lookahead_.comments.size()) {
                out = lookahead_.comments[commentIndex_++].text;
                return true;
            }
            if (lookahead_.kind == TokenKind::Eof)
                return false;
            Token current = std::move(lookahead_);
            lookahead_ = lexer_.next();
            commentIndex_ = 0;
            bool trailingComma =
                current.is(",") && (lookahead_.is(")") || lookahead_.is("]") || lookahead_.is("}"));
            if (trailingComma)
                continue;
            out = current.text;
            return true;
        }
    }

  private:
    Lexer lexer_;
    Token lookahead_;
    size_t commentIndex_ = 0;
};

}  // namespace

std::string compareTokens(std::string_view before, std::string_view after) {
    try {
        SignificantStream a(before);
        SignificantStream b(after);
        while (true) {
            std::string_view x;
            std::string_view y;
            bool hasX = a.next(x);
            bool hasY = b.next(y);
            if (!hasX || !hasY)
                return hasX == hasY ? "" : "token count changed";
            if (Lexer::trimTrailingWhitespace(x) != Lexer::trimTrailingWhitespace(y))
                return "token '" + std::string(x) + "' became '" + std::string(y) + "'";
        }
    } catch (const FormatFailure& failure) {
        return std::string("text does not lex: ") + failure.what();
    }
}

}  // namespace dartfmt
