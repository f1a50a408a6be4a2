/*
 * Lexes tokens on demand into fixed blocks held in a deque, pairing brackets through a stack of
 * open indices as each punctuator arrives. at() and closerOf() drive lexOne(). For a long
 * declaration with brackets open, lexOne() also scans ahead on a copy of the lexer, to refuse an
 * opener that never closes before the stream reaches it. releaseBefore() drops whole blocks and
 * the comments of released tokens, shifting commentBase_ so that comment indices stored in tokens
 * stay counted over the whole text. tokenize() runs a stream to its end and copies everything into
 * a TokenList.
 */
#include "token_stream.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "format_failure.h"

namespace dartfmt {

namespace {

char closerFor(char opener) {
    return opener == '(' ? ')' : opener == '[' ? ']' : '}';
}

bool isOpener(std::string_view text) {
    return text == "(" || text == "[" || text == "{";
}

bool isCloser(std::string_view text) {
    return text == ")" || text == "]" || text == "}";
}

[[noreturn]] void refuseNeverClosed(int line, int column, char opener) {
    throw TextFailure(line, column, "'" + std::string(1, opener) + "' is never closed");
}

}  // namespace

TokenStream::TokenStream(std::string_view source) : lexer_(source) {}

const Token& TokenStream::lexTo(size_t index) {
    assert(index >= released_);
    // Lexing stops at Eof, and later indices are clamped to the last token, which is the Eof. For
    // example, with ended_ and end_ 10, at(15) returns slot 9.
    while (index >= end_ && !ended_)
        lexOne();
    return slot(std::min(index, end_ - 1));
}

size_t TokenStream::closerOf(size_t index) {
    const Token& opener = at(index);
    // Refused at the end of the text when it is never closed, so this ends.
    while (opener.match < 0)
        lexOne();
    return static_cast<size_t>(opener.match);
}

std::span<const Comment> TokenStream::commentsBefore(const Token& token) const {
    // firstComment counts over the whole text; subtracting commentBase_ maps it into the comments
    // still kept.
    return std::span<const Comment>(comments_).subspan(
        static_cast<size_t>(token.firstComment) - commentBase_,
        static_cast<size_t>(token.commentCount));
}

int TokenStream::newlinesBeforeLeading(const Token& token) const {
    return token.hasComments() ? commentsBefore(token).front().newlinesBefore
                               : token.newlinesBefore;
}

void TokenStream::releaseBefore(size_t index) {
    index = std::min(index, end_);
    if (index <= released_)
        return;
    // The comments of the tokens kept start at the first kept token's.
    const size_t commentEnd = index < end_ ? static_cast<size_t>(slot(index).firstComment)
                                           : commentBase_ + comments_.size();
    // When index reaches end_, every comment lexed so far goes with the tokens.
    comments_.erase(comments_.begin(),
                    comments_.begin() + static_cast<std::ptrdiff_t>(commentEnd - commentBase_));
    commentBase_ = commentEnd;
    released_ = index;
    // A block goes only once all its tokens are released. With blocks of 1024 and released_ 2050,
    // blocks 0 and 1 go (1024 and 2048 are at most 2050), and block 2 stays (3072 is past it).
    while ((firstBlock_ + 1) * kBlockSize <= released_) {
        blocks_.pop_front();
        ++firstBlock_;
    }
}

void TokenStream::lexOne() {
    // Scanned only with a bracket open and at least kCheckAheadAfter tokens held. The scan runs
    // again only once the lexer has passed the offset the last scan reached.
    if (!open_.empty() && end_ - released_ >= kCheckAheadAfter && lexer_.offset() >= checkedUntil_)
        checkBracketsCloseAhead();
    const size_t localComments = comments_.size();
    Token token = lexer_.next(comments_);
    // The comments the lexer just appended get indices that continue after those already counted.
    token.firstComment = static_cast<int>(commentBase_ + localComments);
    const size_t index = end_;
    if (token.kind == TokenKind::Eof) {
        if (!open_.empty()) {
            const Token& o = slot(open_.back());
            // The innermost opener still open is the one refused.
            refuseNeverClosed(o.line, o.column, o.text[0]);
        }
        ended_ = true;
    } else if (token.kind == TokenKind::Punct) {
        pair(token, index);
    }
    // A block is added when the index falls just past the last block. For example, with
    // firstBlock_ 2 and two blocks, index 4096 gives 4 - 2 == 2, so a third block is made.
    if ((index >> kBlockBits) - firstBlock_ == blocks_.size())
        blocks_.push_back(std::make_unique<Token[]>(kBlockSize));
    slot(index) = token;
    ++end_;
}

void TokenStream::pair(Token& token, size_t index) {
    std::string_view t = token.text;
    if (isOpener(t)) {
        if (open_.size() >= static_cast<size_t>(kMaxOpenBrackets))
            throw TextFailure(token.line, token.column,
                              "Nesting is too deep: more than " + std::to_string(kMaxOpenBrackets) +
                                  " brackets open");
        open_.push_back(index);
    } else if (isCloser(t)) {
        if (open_.empty())
            throw TextFailure(token.line, token.column, "Unmatched '" + std::string(t) + "'");
        assert(open_.back() >= released_);  // a declaration's brackets close inside it
        Token& o = slot(open_.back());
        if (closerFor(o.text[0]) != t[0])
            throw TextFailure(token.line, token.column,
                              "Expected a closing '" + std::string(1, closerFor(o.text[0])) +
                                  "' for the '" + std::string(o.text) + "' at line " +
                                  std::to_string(o.line) + ", column " + std::to_string(o.column) +
                                  ", found '" + std::string(t) + "'");
        // The opener's slot is updated in place, since it is already stored; the closer's match is
        // set before the closer itself is stored below.
        o.match = static_cast<int>(index);
        token.match = static_cast<int>(open_.back());
        open_.pop_back();
    }
}

// Only a bracket never closed is refused here; a fault of another kind ahead (one of lexing, a
// closer that does not match, nesting too deep) ends the check, left for the reading to meet.
void TokenStream::checkBracketsCloseAhead() {
    struct Opener {
        int line;
        int column;
        char bracket;
    };
    // A copy, so the stream's own lexer position and comments_ are left as they were.
    Lexer ahead = lexer_;
    std::vector<Comment> comments;
    std::vector<Opener> opened;       // opened ahead, innermost last
    size_t stillOpen = open_.size();  // of those the stream has open, the outermost ones
    // The scan ends once every bracket the stream has open has closed; openers met ahead must
    // close before them.
    while (stillOpen > 0) {
        Token token;
        try {
            comments.clear();
            token = ahead.next(comments);
        } catch (const TextFailure&) {
            return;
        }
        if (token.kind == TokenKind::Eof) {
            // An opener met ahead and still open at the end is the innermost, so it is refused
            // before those the stream holds.
            if (!opened.empty())
                refuseNeverClosed(opened.back().line, opened.back().column, opened.back().bracket);
            const Token& o = slot(open_[stillOpen - 1]);
            refuseNeverClosed(o.line, o.column, o.text[0]);
        }
        if (token.kind != TokenKind::Punct)
            continue;
        if (isOpener(token.text)) {
            // Nesting too deep or a closer that does not match ends the scan without a refusal;
            // lexOne and pair refuse it when the reading gets there.
            if (stillOpen + opened.size() >= static_cast<size_t>(kMaxOpenBrackets))
                return;
            opened.push_back({token.line, token.column, token.text[0]});
        } else if (isCloser(token.text)) {
            const char opener =
                opened.empty() ? slot(open_[stillOpen - 1]).text[0] : opened.back().bracket;
            if (closerFor(opener) != token.text[0])
                return;
            if (opened.empty())
                --stillOpen;
            else
                opened.pop_back();
        }
    }
    // Recorded, so lexOne does not scan again until the lexer passes where this scan stopped.
    checkedUntil_ = ahead.offset();
}

TokenList tokenize(std::string_view source) {
    TokenStream stream(source);
    size_t count = 1;
    // count ends as the index of the Eof plus one.
    while (stream.at(count - 1).kind != TokenKind::Eof)
        ++count;
    // Copied once all are lexed: an opener learns its match when its closer is lexed.
    TokenList list;
    list.tokens.reserve(count);
    for (size_t i = 0; i < count; ++i)
        list.tokens.push_back(stream.at(i));
    // Nothing was released, so the stream's comment indices are the list's.
    for (const Token& token : list.tokens)
        for (const Comment& comment : stream.commentsBefore(token))
            list.comments.push_back(comment);
    return list;
}

}  // namespace dartfmt
