#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "lexer.h"
#include "token.h"

namespace dartfmt {

// The deepest nesting the parser reads, counted in its constructs (expressions, statements,
// types, parameters). A bracket inside another adds at least one level, but for at most three
// around a declaration's parts: a class body with a function body, or a parameter list with its
// optional group.
constexpr int kMaxNesting = 1000;
// The most brackets open at once, refused as they are lexed, so that looking for a closing
// bracket never reads an unbounded run of openers. Above the parser's limit by more than the
// brackets it reads without a level of its own, so it refuses nothing the parser accepts.
constexpr int kMaxOpenBrackets = kMaxNesting + 8;

// The tokens of a text, lexed as the parser reaches them rather than all before it starts: input
// refused at its start is refused without reading the rest, and the tokens of a unit's finished
// declarations are let go (releaseBefore), so memory holds the tokens of one declaration. Errors
// come in the order the text meets them: a lexing error past a syntax error is never reached.
//
// Brackets are paired as they are lexed: a closing bracket that closes nothing or the wrong
// opener is refused where it stands, an opener still open at the end of the text where it
// stands, and an opener past kMaxOpenBrackets where it stands. An opener never closed could be
// found only at the end of the text, with all the tokens and syntax tree of the declaration
// before it held: so a declaration that grows long with brackets open has the rest of the text
// read ahead, without keeping its tokens, until they close; if they never do, the opener is
// refused then, before faults of other kinds that may stand between.
//
// Indices count the tokens of the whole text. A reference to a token stays valid until the token
// is released, however far the stream lexes meanwhile; comment spans only until the next lexing.
class TokenStream {
  public:
    explicit TokenStream(std::string_view source);
    TokenStream(const TokenStream&) = delete;
    TokenStream& operator=(const TokenStream&) = delete;

    // Token `index`, lexed up to it; past the end of the text, the Eof token. The parser asks
    // for a token at every step, nearly always one already lexed: that path is inline.
    const Token& at(size_t index) { return index < end_ ? slot(index) : lexTo(index); }
    // Index of the bracket that closes the opener at `index`, lexed up to it.
    size_t closerOf(size_t index);

    std::span<const Comment> commentsBefore(const Token& token) const;
    // Line breaks before the token or, when comments precede it, before the first of them.
    int newlinesBeforeLeading(const Token& token) const;

    // Lets go of the tokens before `index` and of their comments; at() must not ask for them
    // again.
    void releaseBefore(size_t index);

  private:
    // Tokens are kept in blocks that never move, so that references stay valid as more are
    // lexed; a block is let go once all its tokens are released.
    static constexpr size_t kBlockBits = 10;
    static constexpr size_t kBlockSize = size_t{1} << kBlockBits;
    using Block = std::unique_ptr<Token[]>;

    Token& slot(size_t index) {
        return blocks_[(index >> kBlockBits) - firstBlock_][index & (kBlockSize - 1)];
    }
    // A declaration this many tokens long with a bracket open has its brackets checked ahead.
    static constexpr size_t kCheckAheadAfter = size_t{1} << 16;

    const Token& lexTo(size_t index);
    void lexOne();
    void pair(Token& token, size_t index);
    void checkBracketsCloseAhead();

    Lexer lexer_;
    std::deque<Block> blocks_;  // block k holds the tokens from (firstBlock_ + k) * kBlockSize
    size_t firstBlock_ = 0;
    size_t released_ = 0;            // the first token not released
    size_t end_ = 0;                 // one past the last token lexed
    std::vector<Comment> comments_;  // from index commentBase_ on
    size_t commentBase_ = 0;
    std::vector<size_t> open_;  // the brackets not closed yet, innermost last
    size_t checkedUntil_ = 0;   // source offset up to which the brackets open are known to close
    bool ended_ = false;        // the Eof token is lexed (it is the token at end_ - 1)
};

// All tokens of a text, ending with the Eof token, brackets paired; refused as TokenStream
// refuses.
TokenList tokenize(std::string_view source);

}  // namespace dartfmt
