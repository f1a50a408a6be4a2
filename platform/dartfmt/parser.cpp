/*
 * Holds a recursive-descent parser's position over a TokenStream. cur, next, peekAt and expect
 * move pos_ through the tokens, and next never moves past Eof. Nodes come from arena_ and joined
 * texts live in joinedTexts_. releaseNodes drops both and lets the stream discard tokens before
 * pos_. Comments are accepted only where takeComments attaches them to a node, and
 * checkCommentsTaken refuses any token in a range whose comments no caller took. Every refusal
 * throws FormatFailure at a token's line and column.
 */
#include "parser.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "dart_reserved_words.h"
#include "format_failure.h"
#include "lexer.h"

namespace dartfmt {

namespace {

// Usable as ordinary identifiers but not as the name of a type.
const std::set<std::string_view> kBuiltIn = {
    "abstract",  "as",        "covariant", "deferred", "dynamic", "export",
    "extension", "external",  "factory",   "Function", "get",     "implements",
    "import",    "interface", "late",      "library",  "mixin",   "operator",
    "part",      "required",  "set",       "static",   "typedef"};

}  // namespace

// Counts the shared depth up on construction and throws at the token where the count first exceeds
// kMaxNesting.
Parser::DepthGuard::DepthGuard(int& depth, const Token& token) : depth_(depth) {
    if (++depth_ > kMaxNesting)
        throw FormatFailure(token.line, token.column, "Nesting is too deep");
}

Parser::Parser(TokenStream& tokens) : tokens_(tokens) {}

const Token& Parser::peekAt(size_t ahead) const {
    return tokens_.at(pos_ + ahead);
}

// The lexer has no keyword kind, so reserved words arrive as Identifier tokens and are told apart
// by their text.
bool Parser::atIdentifier() const {
    return cur().kind == TokenKind::Identifier && !isReservedWord(cur().text);
}

// At Eof the position stays put, so repeated calls keep returning the Eof token and loops must
// test for it.
const Token& Parser::next() {
    const Token& t = cur();
    if (t.kind != TokenKind::Eof)
        ++pos_;
    return t;
}

std::string Parser::quoted(std::string_view text) {
    std::string result(1, '\'');
    result += text;
    result += '\'';
    return result;
}

// Gives message texts such as "Expected ';' but found the reserved word 'class'".
std::string Parser::describe(const Token& token) const {
    if (token.kind == TokenKind::Eof)
        return "the end of the text";
    if (token.kind == TokenKind::Identifier && isReservedWord(token.text))
        return "the reserved word " + quoted(token.text);
    return quoted(token.text);
}

void Parser::fail(const Token& token, const std::string& message) const {
    throw FormatFailure(token.line, token.column, message);
}

void Parser::unsupported(const Token& token, const std::string& what) const {
    fail(token, what + " is not supported by this formatter");
}

const Token& Parser::expect(std::string_view text) {
    if (!at(text))
        fail(cur(), "Expected '" + std::string(text) + "' but found " + describe(cur()));
    return next();
}

// Built-in identifiers such as "dynamic" pass only when allowBuiltIn is true. Otherwise they get
// their own message, naming them as unfit for a type.
std::string_view Parser::expectIdentifier(std::string_view what, bool allowBuiltIn) {
    const Token& t = cur();
    if (t.kind != TokenKind::Identifier || isReservedWord(t.text) ||
        (!allowBuiltIn && kBuiltIn.count(t.text))) {
        if (t.kind == TokenKind::Identifier && kBuiltIn.count(t.text))
            fail(t, "Expected " + std::string(what) + " but found the built-in identifier '" +
                        std::string(t.text) + "', which can't name a type");
        fail(t, "Expected " + std::string(what) + " but found " + describe(t));
    }
    next();
    return t.text;
}

// Taken indices below pos_ refer to released tokens and are erased; those at or after pos_ stay
// for checkCommentsTaken.
void Parser::releaseNodes() {
    arena_.reset();
    joinedTexts_.clear();
    tokens_.releaseBefore(pos_);
    std::erase_if(commentsTaken_, [this](size_t index) { return index < pos_; });
}

// Needs at least one part. Parts that each start where the previous one ended, such as "a" at
// offset 10 and "." at offset 11, become one view over the source. Otherwise they are copied into
// joinedTexts_, which lives until releaseNodes.
std::string_view Parser::join(std::initializer_list<std::string_view> parts) {
    // Parts that stand side by side in the source are that stretch of it.
    const char* begin = parts.begin()->data();
    const char* end = begin;
    bool contiguous = true;
    for (std::string_view part : parts) {
        contiguous = contiguous && part.data() == end;
        end = part.data() + part.size();
    }
    if (contiguous)
        return std::string_view(begin, static_cast<size_t>(end - begin));
    std::string& joined = joinedTexts_.emplace_back();
    for (std::string_view part : parts)
        joined += part;
    return joined;
}

Node* Parser::make(NodeKind kind, const Token& at) {
    return arena_.make<Node>(kind, at.line, at.column, tokens_.newlinesBeforeLeading(at));
}

// True when the next token starts right after this one on the same line with no comment between.
// This lets two '>' tokens at columns 5 and 6 be read as ">>".
bool Parser::adjacent(size_t first) const {
    const Token& a = peekAt(first);
    const Token& b = peekAt(first + 1);
    return !b.hasComments() && b.line == a.line &&
           b.column == a.column + static_cast<int>(a.text.size());
}

// Comments are written back only where they stand on lines of their own in front of a member,
// statement or closing brace; the caller says which token's comments it takes.
void Parser::takeComments(Node* node, size_t tokenIndex, bool closing) {
    // Comments must each start on a new line, except a first comment at token index 0. Each
    // comment's newlinesAfter is the next comment's newlinesBefore, and the last one gets the
    // token's own count.
    const Token& t = tokens_.at(tokenIndex);
    if (!t.hasComments())
        return;
    Collector<Node*> comments = collectNodes();
    Node* previous = nullptr;
    for (const Comment& c : tokens_.commentsBefore(t)) {
        if (c.newlinesBefore == 0 && previous)
            throw FormatFailure(c.line, c.column,
                                "A comment after another comment on the same line is not "
                                "supported by this formatter");
        if (c.newlinesBefore == 0 && tokenIndex > 0)
            throw FormatFailure(c.line, c.column,
                                "A comment after code on the same line is not supported by this "
                                "formatter");
        Node* cn = arena_.make<Node>(NodeKind::Comment, c.line, c.column, c.newlinesBefore);
        cn->setLineComment(c.isLine);
        cn->setSource(c.isLine ? Lexer::trimTrailingWhitespace(c.text) : c.text);
        // The code after this marker up to "// dart format on" must stay exactly as written.
        if (cn->source() == "// dart format off")
            throw FormatFailure(c.line, c.column,
                                "A region after '// dart format off' is not supported by this "
                                "formatter");
        if (previous)
            previous->setNewlinesAfter(c.newlinesBefore);
        previous = cn;
        comments.add(cn);
    }
    // previous is the last comment the loop made.
    previous->setNewlinesAfter(t.newlinesBefore);
    if (closing)
        node->setClosingComments(comments.finish());
    else
        node->setComments(comments.finish());
    if (t.newlinesBefore == 0)
        fail(t, "Code after a comment on the same line is not supported by this formatter");
    // The index is recorded so that checkCommentsTaken accepts this token.
    commentsTaken_.push_back(tokenIndex);
}

void Parser::checkCommentsTaken(size_t from, size_t to) {
    // Indices are appended in the order takeComments runs, so they are sorted before the binary
    // search. The first token in [from, to) with untaken comments reports its first comment.
    std::sort(commentsTaken_.begin(), commentsTaken_.end());
    for (size_t i = from; i < to; ++i) {
        const Token& t = tokens_.at(i);
        if (t.hasComments() &&
            !std::binary_search(commentsTaken_.begin(), commentsTaken_.end(), i)) {
            const Comment& c = tokens_.commentsBefore(t).front();
            throw FormatFailure(c.line, c.column,
                                "Comments are supported only on lines of their own between "
                                "declarations and statements");
        }
    }
}

}  // namespace dartfmt
