/*
 * Compares two sequences of texts: each comment, then each token, with a comma dropped when a
 * closing bracket follows it. ListedStream reads an already lexed range of a TokenStream.
 * LexedStream lexes a text one token ahead, so it can see whether a comma precedes a closer.
 * compareStreams pulls one text from each side in step and returns the first mismatch, a change in
 * count, or a lexing failure as a string. An empty string means the two agree.
 */
#include "token_check.h"

#include <vector>

#include "format_failure.h"
#include "lexer.h"
#include "token_stream.h"

namespace dartfmt {

namespace {

bool isClosingBracket(const Token& token) {
    return token.is(")") || token.is("]") || token.is("}");
}

// The significant parts of the tokens [from, to) of a stream, already lexed: each token's
// comments, then its text, minus commas directly before a closing bracket.
class ListedStream {
  public:
    ListedStream(TokenStream& tokens, size_t from, size_t to)
        : tokens_(tokens), index_(from), end_(to) {}

    // False at the end of the range.
    bool next(std::string_view& out) {
        while (index_ < end_) {
            const Token& token = tokens_.at(index_);
            std::span<const Comment> comments = tokens_.commentsBefore(token);
            // The comments of a token are returned before the token itself; comment_ counts how
            // many of the current token's comments have been returned.
            if (comment_ < comments.size()) {
                out = comments[comment_++].text;
                return true;
            }
            // The comments before Eof are still returned above, so comments at the end of the text
            // are compared too.
            if (token.kind == TokenKind::Eof)
                return false;
            ++index_;
            comment_ = 0;
            // index_ already points at the next token, so this looks one ahead. A comma in the
            // last position of the range is kept, because its closer lies outside the range.
            if (token.is(",") && index_ < end_ && isClosingBracket(tokens_.at(index_)))
                continue;
            out = token.text;
            return true;
        }
        return false;
    }

  private:
    TokenStream& tokens_;
    size_t index_;
    size_t end_;
    size_t comment_ = 0;
};

// The same parts, lexed one token ahead of the reader, so that a long text is compared without
// holding all of its tokens.
class LexedStream {
  public:
    explicit LexedStream(std::string_view text) : lexer_(text) {
        lookahead_ = lexer_.next(comments_);
    }

    bool next(std::string_view& out) {
        while (true) {
            if (comment_ < lookahead_.commentCount) {
                out = comments_[static_cast<size_t>(lookahead_.firstComment + comment_++)].text;
                return true;
            }
            if (lookahead_.kind == TokenKind::Eof)
                return false;
            // Copied before the lexer refills comments_ and replaces the lookahead it belongs to.
            Token current = lookahead_;
            comments_.clear();
            lookahead_ = lexer_.next(comments_);
            comment_ = 0;
            if (current.is(",") && isClosingBracket(lookahead_))
                continue;
            out = current.text;
            return true;
        }
    }

  private:
    Lexer lexer_;
    std::vector<Comment> comments_;  // the lookahead's
    Token lookahead_;
    int comment_ = 0;
};

template <typename Before>
std::string compareStreams(Before& a, std::string_view after) {
    try {
        LexedStream b(after);
        while (true) {
            std::string_view x;
            std::string_view y;
            bool hasX = a.next(x);
            bool hasY = b.next(y);
            if (!hasX || !hasY)
                return hasX == hasY ? "" : "token count changed";
            // Texts that differ only in trailing whitespace count as equal.
            if (x != y && Lexer::trimTrailingWhitespace(x) != Lexer::trimTrailingWhitespace(y))
                return "token '" + std::string(x) + "' became '" + std::string(y) + "'";
        }
    } catch (const FormatFailure& failure) {
        // Lexing either side can throw partway through, so a difference found earlier wins over a
        // later lexing error.
        return std::string("text does not lex: ") + failure.what();
    }
}

}  // namespace

std::string compareTokens(TokenStream& tokens, size_t from, size_t to, std::string_view after) {
    ListedStream a(tokens, from, to);
    return compareStreams(a, after);
}

std::string compareTokens(std::string_view before, std::string_view after) {
    // The constructor of the before stream lexes its first token, which can throw outside
    // compareStreams's own handler.
    try {
        LexedStream a(before);
        return compareStreams(a, after);
    } catch (const FormatFailure& failure) {
        return std::string("text does not lex: ") + failure.what();
    }
}

}  // namespace dartfmt
