/*
 * Turns Dart source text into tokens on demand. next() first skips trivia (spaces, tabs, line
 * feeds and comments), recording each comment and the line feeds before it, then lexToken picks an
 * identifier, number, string or punctuation by the first character. All methods share pos_, line_
 * and column_. advance() is the general way to move them, counting line feeds and UTF-8 lead
 * bytes, while the fast paths for spaces, identifiers and punctuation bump column_ directly
 * because that text is ASCII on one line. Every refusal goes through fail(), which throws
 * TextFailure with a line and column.
 */
#include "lexer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "format_failure.h"

namespace dartfmt {

namespace {

// ASCII only, whatever the locale: Dart identifiers are ASCII. Looked up in a table, since
// identifiers are most of the text and every character of them is asked about.
enum CharClass : std::uint8_t { kOther = 0, kIdentStart = 1, kDigit = 2 };
// Built at compile time by an immediately invoked lambda. Every byte left unset stays kOther, so
// any byte of 0x80 or above, which is part of a multi-byte UTF-8 character, ends an identifier.
constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c)
        table[static_cast<size_t>(c)] = kIdentStart;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[static_cast<size_t>(c)] = kIdentStart;
    table['_'] = kIdentStart;
    table['$'] = kIdentStart;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<size_t>(c)] = kDigit;
    return table;
}();

// The cast to unsigned char makes bytes above 0x7F index 128..255 instead of a negative position.
bool isIdentStart(char c) {
    return kCharClasses[static_cast<unsigned char>(c)] == kIdentStart;
}

// Digits count here, unlike in isIdentStart, so "a1" is one identifier while "1a" never starts
// one.
bool isIdentPart(char c) {
    return kCharClasses[static_cast<unsigned char>(c)] != kOther;
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Longest first, so that the first match is the longest one.
constexpr std::string_view kPunctuation[] = {
    "...", "?..", "<<=", "~/=", "?\?=", "==", "!=", "<=", ">=", "=>", "&&", "||", "??", "?.",
    "..",  "++",  "--",  "+=",  "-=",   "*=", "/=", "%=", "&=", "|=", "^=", "<<", "~/", "(",
    ")",   "[",   "]",   "{",   "}",    ",",  ";",  ":",  ".",  "?",  "=",  "<",  ">",  "+",
    "-",   "*",   "/",   "%",   "!",    "~",  "&",  "|",  "^",  "@",  "#",  "`"};
// An empty entry would also break punctuationStartingWith, which reads p[0] of every entry.
static_assert(std::all_of(std::begin(kPunctuation), std::end(kPunctuation),
                          [](std::string_view p) { return !p.empty() && p.size() <= 3; }),
              "lexToken compares punctuation of at most three characters");

// The punctuation that starts with `c`, longest first.
const std::vector<std::string_view>& punctuationStartingWith(char c) {
    // Built once, on the first call. Each bucket keeps kPunctuation's order, so longest-first
    // holds per first character: the '<' bucket is "<<=", "<=", "<<", "<", and input "<<x" fails
    // the first two and matches "<<".
    static const std::vector<std::vector<std::string_view>> byFirst = [] {
        std::vector<std::vector<std::string_view>> table(256);
        for (std::string_view p : kPunctuation)
            table[static_cast<unsigned char>(p[0])].push_back(p);
        return table;
    }();
    // A character that starts no punctuation gets an empty list, and lexToken then reports it as
    // unexpected.
    return byFirst[static_cast<unsigned char>(c)];
}

// Only ASCII '0'..'9'; unlike isIdentPart, letters and '_' are excluded.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ">>", ">>>", ">>=" and ">>>=" are deliberately not tokens: nested type arguments close with
// several '>' in a row, and the parser joins adjacent '>' tokens where it reads an operator.

// Length in bytes of the UTF-8 sequence for a Unicode white space character ending `text` (the
// characters Dart's trimRight removes), or 0.
size_t trailingWhitespaceLength(std::string_view text) {
    // Returning 0 here ends the loop in trimTrailingWhitespace.
    if (text.empty())
        return 0;
    unsigned char last = static_cast<unsigned char>(text.back());
    // Space, tab, line feed, vertical tab, form feed and carriage return are each one byte.
    if (last == ' ' || (last >= 0x09 && last <= 0x0D))
        return 1;
    // Decode the last code point.
    size_t start = text.size() - 1;
    // Steps back over continuation bytes (10xxxxxx), at most three, to the lead byte of the last
    // character; it stops at offset 0.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           text.size() - start < 4)
        --start;
    size_t length = text.size() - start;
    unsigned char lead = static_cast<unsigned char>(text[start]);
    char32_t cp = 0;
    // Only two- and three-byte sequences are decoded. A four-byte character, a stray continuation
    // byte or a lead byte that doesn't match the length gives 0, which stops trimming.
    if (length == 2 && (lead & 0xE0) == 0xC0)
        cp = lead & 0x1F;
    else if (length == 3 && (lead & 0xF0) == 0xE0)
        cp = lead & 0x0F;
    else
        return 0;
    // Each continuation byte adds six bits. For a text ending "\xC2\xA0": the lead gives 0x02,
    // then (0x02 << 6) | 0x20 = 0xA0, a no-break space, so 2 bytes are trimmed.
    for (size_t i = start + 1; i < text.size(); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    // Any code point outside this list stops trimming, even when it lies next to one that is in
    // it.
    bool space = cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
                 cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 ||
                 cp == 0xFEFF;
    return space ? length : 0;
}

}  // namespace

// Removes one character per pass until the last character isn't white space. The result is a view
// into `text`, so it lives exactly as long as the input: "x \xC2\xA0" loses 2 bytes, then 1,
// leaving "x".
std::string_view Lexer::trimTrailingWhitespace(std::string_view text) {
    while (size_t n = trailingWhitespaceLength(text))
        text.remove_suffix(n);
    return text;
}

// The three-byte UTF-8 byte order mark is stepped over, so it never reaches lexToken as an
// unexpected character.
Lexer::Lexer(std::string_view source) : src_(source) {
    if (src_.substr(0, 3) == "\xEF\xBB\xBF")
        advance(3);  // byte order mark
}

// Counts UTF-16 code units per byte. ASCII bytes and the lead bytes of two- and three-byte
// sequences count 1, a four-byte lead (0xF0 and up) counts 2, and continuation bytes count 0. So
// "é😀" (C3 A9, F0 9F 98 80) measures 1 + 2 = 3.
int Lexer::displayWidth(std::string_view text) {
    auto unitsOf = [](unsigned char c) {
        if ((c & 0xC0) == 0x80)
            return 0;                // continuation byte
        return (c >= 0xF0) ? 2 : 1;  // four-byte sequences are surrogate pairs
    };
    // Every text written out is measured, nearly all of it ASCII: eight bytes at a time while
    // none has its top bit set.
    int width = 0;
    size_t i = 0;
    // memcpy loads eight bytes without alignment or aliasing trouble. The mask tests the top bit
    // of each, and if none is set all eight are ASCII and count one each.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) {
            width += 8;
            continue;
        }
        for (size_t j = i; j < i + 8; ++j)
            width += unitsOf(static_cast<unsigned char>(text[j]));
    }
    // The last fewer-than-eight bytes, and any word the mask rejected, are counted one byte at a
    // time.
    for (; i < text.size(); ++i)
        width += unitsOf(static_cast<unsigned char>(text[i]));
    return width;
}

// Past the end it returns '\0'. Callers that must tell a NUL in the text from the end compare pos_
// with the size, as lexString does after a backslash.
char Lexer::peek(size_t ahead) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
}

// Stops at the end of the text, so a count that runs past it moves fewer bytes. Column counts one
// per UTF-8 character, not per UTF-16 unit as displayWidth does.
void Lexer::advance(size_t count) {
    for (size_t i = 0; i < count && pos_ < src_.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(src_[pos_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column_;
        }
    }
}

// Declared [[noreturn]]; lexToken relies on that after its punctuation loop.
void Lexer::fail(int line, int column, const std::string& message) const {
    throw TextFailure(line, column, message);
}

// Trivia is skipped first, so the token's line and column are those of its first character, after
// any comments. The Eof text is an empty view at the very end of the source.
Token Lexer::next(std::vector<Comment>& comments) {
    Token token;
    skipTrivia(token, comments);
    token.line = line_;
    token.column = column_;
    if (pos_ >= src_.size()) {
        token.kind = TokenKind::Eof;
        token.text = src_.substr(src_.size(), 0);
        return token;
    }
    lexToken(token);
    return token;
}

void Lexer::skipTrivia(Token& token, std::vector<Comment>& comments) {
    token.firstComment = static_cast<int>(comments.size());
    // Counts line feeds since the previous token or comment. Each comment records the count and
    // resets it, so in "a\n\n// c\nb" the comment has 2 and token b has 1.
    int newlines = 0;
    while (pos_ < src_.size()) {
        char c = peek();
        if (c == ' ') {
            // Runs of spaces (indentation) are the most common trivia.
            size_t start = pos_;
            // A run of spaces is consumed in one scan, and the column moves by its length.
            while (++pos_ < src_.size() && src_[pos_] == ' ') {
            }
            column_ += static_cast<int>(pos_ - start);
        } else if (c == '\n') {
            ++newlines;
            ++pos_;
            ++line_;
            column_ = 1;
        } else if (c == '\r' && peek(1) != '\n') {
            // Dart ends a line at a lone carriage return too; the line and column bookkeeping
            // here counts line feeds only.
            fail(line_, column_, "A carriage return without a line feed is not supported");
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            // A carriage return reaching this branch is followed by a line feed, since a lone one
            // failed above. It takes a column here, and the line feed ends the line on the next
            // pass.
            ++pos_;  // one column, as advance() counts it
            ++column_;
        } else if (c == '/' && peek(1) == '/') {
            // The text is filled in once the end is found. The line feed itself is left for the
            // next pass, so it counts toward the next comment or token; on a CRLF line the '\r'
            // stays in the text.
            Comment comment{{}, line_, column_, true, newlines};
            size_t start = pos_;
            while (pos_ < src_.size() && peek() != '\n') {
                if (peek() == '\r' && peek(1) != '\n')
                    fail(line_, column_, "A carriage return without a line feed is not supported");
                advance();
            }
            comment.text = src_.substr(start, pos_ - start);
            comments.push_back(comment);
            newlines = 0;
        } else if (c == '/' && peek(1) == '*') {
            Comment comment{{}, line_, column_, false, newlines};
            size_t start = pos_;
            advance(2);
            int depth = 1;
            while (depth > 0) {
                if (pos_ >= src_.size())
                    fail(comment.line, comment.column, "Unterminated comment");
                if (peek() == '/' && peek(1) == '*') {
                    ++depth;
                    advance(2);
                } else if (peek() == '*' && peek(1) == '/') {
                    --depth;
                    advance(2);
                } else {
                    advance();
                }
            }
            // The text keeps both delimiters, as the line comment keeps its "//".
            comment.text = src_.substr(start, pos_ - start);
            comments.push_back(comment);
            newlines = 0;
        } else {
            // Any other character starts a token.
            break;
        }
    }
    token.newlinesBefore = newlines;
    token.commentCount = static_cast<int>(comments.size()) - token.firstComment;
}

// The order of checks matters. The raw-string test comes before identifiers because 'r' starts an
// identifier, and the number test comes before punctuation so that ".5" is a number, not ".".
void Lexer::lexToken(Token& token) {
    size_t start = pos_;
    char c = peek();
    if (c == 'r' && (peek(1) == '\'' || peek(1) == '"')) {
        advance();
        lexString(token, true);
        token.text = src_.substr(start, pos_ - start);
        return;
    }
    if (isIdentStart(c)) {
        // No line breaks or multi-byte characters in an identifier: one step for all of it.
        size_t end = pos_ + 1;
        // Scans bytes directly instead of through advance(): identifier characters are ASCII and
        // never a line feed.
        while (end < src_.size() && isIdentPart(src_[end]))
            ++end;
        column_ += static_cast<int>(end - pos_);
        pos_ = end;
        token.kind = TokenKind::Identifier;
        token.text = src_.substr(start, pos_ - start);
        return;
    }
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
        lexNumber(token);
        token.text = src_.substr(start, pos_ - start);
        return;
    }
    if (c == '\'' || c == '"') {
        lexString(token, false);
        token.text = src_.substr(start, pos_ - start);
        return;
    }
    std::string_view rest = src_.substr(pos_);
    for (std::string_view p : punctuationStartingWith(c)) {
        // At most three characters, the first already matched.
        if (rest.size() >= p.size() && (p.size() < 2 || rest[1] == p[1]) &&
            (p.size() < 3 || rest[2] == p[2])) {
            pos_ += p.size();  // ASCII on one line: a column per character
            column_ += static_cast<int>(p.size());
            token.kind = TokenKind::Punct;
            token.text = rest.substr(0, p.size());
            return;
        }
    }
    // A printable ASCII character is shown as itself, and any other byte as two lowercase hex
    // digits, so byte 0xC3 is shown as "\xc3".
    std::string shown =
        static_cast<unsigned char>(c) < 0x80 && std::isprint(static_cast<unsigned char>(c))
            ? std::string(1, c)
            : "\\x" + std::string(1, "0123456789abcdef"[(c >> 4) & 0xF]) +
                  std::string(1, "0123456789abcdef"[c & 0xF]);
    fail(line_, column_, "Unexpected character '" + shown + "'");
}

// The start position is saved so every refusal points at the first character of the number.
void Lexer::lexNumber(Token& token) {
    int line = line_;
    int column = column_;
    token.kind = TokenKind::Number;
    auto digits = [this] {
        while (isDigit(peek()))
            advance();
    };
    // A hexadecimal number needs at least one digit after "0x": "0x" alone fails, and "0xff" is
    // accepted.
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        advance(2);
        if (!isHex(peek()))
            fail(line, column, "A hexadecimal number needs at least one digit");
        while (isHex(peek()))
            advance();
    } else {
        digits();
        // A fraction is taken only when a digit follows the '.'. So "1.isEven" lexes "1", then "."
        // as punctuation, and "1..2" lexes "1" then "..".
        if (peek() == '.' && isDigit(peek(1))) {
            advance();
            digits();
        }
        // An exponent needs a digit, optionally after a sign: "1e5" and "1e+5" are numbers, while
        // in "1e" the 'e' stays unread and the check below fails.
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            advance(2);
            digits();
        }
    }
    // Any identifier character directly after the number fails, as in "12ab" or "0x1g".
    if (isIdentPart(peek()))
        fail(line, column, "An identifier can't start with a digit");
}

void Lexer::lexString(Token& token, bool raw) {
    int line = line_;
    // For a raw string the 'r' was already consumed, so one column back is where the literal
    // starts.
    int column = raw ? column_ - 1 : column_;
    token.kind = TokenKind::String;
    char quote = peek();
    // "''" is an empty string, since the third character differs, while "'''" opens a
    // triple-quoted one.
    bool triple = peek(1) == quote && peek(2) == quote;
    advance(triple ? 3 : 1);
    while (true) {
        if (pos_ >= src_.size())
            fail(line, column, "Unterminated string literal");
        char c = peek();
        // Inside a triple-quoted string one or two quotes are content; only three in a row close
        // it.
        if (c == quote && (!triple || (peek(1) == quote && peek(2) == quote))) {
            advance(triple ? 3 : 1);
            return;
        }
        // Only triple-quoted strings may span lines.
        if (!triple && (c == '\n' || c == '\r'))
            fail(line, column, "Unterminated string literal");
        // After a backslash, any character other than 'x' or 'u' is skipped as one, so an escaped
        // quote or '$' neither closes the string nor interpolates. In a triple-quoted string an
        // escaped line break is content.
        if (c == '\\' && !raw) {
            int escLine = line_;
            int escColumn = column_;
            advance();
            char e = peek();
            // The test follows peek() because peek() returns '\0' at the end; only the offset
            // tells a backslash at the end of the text apart.
            if (pos_ >= src_.size())
                fail(line, column, "Unterminated string literal");
            if (e == 'x') {
                advance();
                if (!isHex(peek()) || !isHex(peek(1)))
                    fail(escLine, escColumn,
                         "An escape sequence starting with '\\x' must be followed by 2 "
                         "hexadecimal digits");
                advance(2);
            } else if (e == 'u') {
                advance();
                if (peek() == '{') {
                    advance();
                    int count = 0;
                    while (isHex(peek())) {
                        advance();
                        ++count;
                    }
                    if (count < 1 || count > 6 || peek() != '}')
                        fail(escLine, escColumn,
                             "An escape sequence starting with '\\u{' must be followed by 1 to 6 "
                             "hexadecimal digits and '}'");
                    advance();
                } else {
                    for (int i = 0; i < 4; ++i) {
                        if (!isHex(peek()))
                            fail(escLine, escColumn,
                                 "An escape sequence starting with '\\u' must be followed by 4 "
                                 "hexadecimal digits");
                        advance();
                    }
                }
            } else if (!triple && (e == '\n' || e == '\r')) {
                fail(line, column, "Unterminated string literal");
            } else {
                advance();
            }
            continue;
        }
        // "$name" takes the identifier but stops at '$', so "$a$b" is two interpolations, each
        // handled on its own pass of the loop.
        if (c == '$' && !raw) {
            int dLine = line_;
            int dColumn = column_;
            advance();
            if (peek() == '{') {
                // Expressions inside strings are not parsed, so they are not accepted either.
                fail(dLine, dColumn,
                     "String interpolation with '${' is not supported by this formatter");
            } else if (isIdentStart(peek()) && peek() != '$') {
                while (isIdentPart(peek()) && peek() != '$')
                    advance();
            } else {
                fail(dLine, dColumn,
                     "A '$' in a string must be followed by an identifier or '{' (write '\\$' for "
                     "a dollar sign)");
            }
            continue;
        }
        advance();
    }
}

}  // namespace dartfmt
