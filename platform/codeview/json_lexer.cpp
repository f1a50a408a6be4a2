#include "codeview/json_lexer.h"

#include "codeview/lex_util.h"

namespace codeview {

namespace {

constexpr int kNormal = 0;
constexpr int kInBlockComment = 1;
// Open at the end of a piece of a longer line: a string, a string right
// after a backslash, a line comment.
constexpr int kString = 2;
constexpr int kStringEscape = 3;
constexpr int kLineComment = 4;
// A block comment whose piece ends in "*", and a piece that ends in a "/"
// outside a string: the next piece may close or open a comment.
constexpr int kInBlockCommentStar = 5;
constexpr int kSlash = 6;

struct StringScan {
    qsizetype end;    // after the closing quote, or the line's end
    bool closed;      // the closing quote was seen
    bool escapeOpen;  // the line ends right after a backslash
};

// Scans a string from `pos`, just after its opening quote or at the start of
// a piece that continues one (`escaped`: the first character is escaped).
StringScan scanString(QStringView line, qsizetype pos, bool escaped) {
    qsizetype i = escaped ? pos + 1 : pos;
    if (escaped && pos >= line.size()) {
        return {line.size(), false, true};
    }
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'\\') {
            if (i + 1 == line.size()) {
                return {line.size(), false, true};
            }
            i += 2;
            continue;
        }
        ++i;
        if (c == u'"') {
            return {i, true, false};
        }
    }
    return {line.size(), false, false};
}

bool followedByColon(QStringView line, qsizetype pos) {
    while (pos < line.size() && line[pos].isSpace()) {
        ++pos;
    }
    return pos < line.size() && line[pos] == u':';
}

qsizetype jsonNumberEnd(QStringView line, qsizetype pos) {
    qsizetype i = pos;
    if (line[i] == u'-') {
        ++i;
    }
    i = skipDigits(line, i);
    if (i + 1 < line.size() && line[i] == u'.' && isAsciiDigit(line[i + 1])) {
        i = skipDigits(line, i + 1);
    }
    if (i < line.size() && (line[i] == u'e' || line[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < line.size() && (line[j] == u'+' || line[j] == u'-')) {
            ++j;
        }
        if (j < line.size() && isAsciiDigit(line[j])) {
            i = skipDigits(line, j);
        }
    }
    return i;
}

}  // namespace

int JsonLexer::openStringState(bool afterBackslash) {
    return afterBackslash ? kStringEscape : kString;
}

int JsonLexer::lexLine(QStringView line, int state, std::vector<Token>& out) const {
    return lexPiece(line, state, false, out);
}

int JsonLexer::lexPiece(QStringView line, int state, bool goesOn, std::vector<Token>& out) const {
    qsizetype i = 0;
    const qsizetype n = line.size();
    // A string ends at the line's end; in a piece that the line goes on
    // from, it stays open.
    auto string = [&](qsizetype start, qsizetype from, bool escaped) -> int {
        const StringScan scan = scanString(line, from, escaped);
        pushToken(
            out, start, scan.end,
            scan.closed && followedByColon(line, scan.end) ? TokenClass::Attr : TokenClass::String);
        i = scan.end;
        if (scan.closed || !goesOn) {
            return kNormal;
        }
        return scan.escapeOpen ? kStringEscape : kString;
    };
    auto blockComment = [&](qsizetype start, qsizetype from) -> int {
        const qsizetype close = line.indexOf(u"*/", from);
        if (close >= 0) {
            pushToken(out, start, close + 2, TokenClass::Comment);
            i = close + 2;
            return kNormal;
        }
        pushToken(out, start, n, TokenClass::Comment);
        i = n;
        return goesOn && n > from && line[n - 1] == u'*' ? kInBlockCommentStar : kInBlockComment;
    };
    auto lineComment = [&](qsizetype start) {
        pushToken(out, start, n, TokenClass::Comment);
        i = n;
        return goesOn ? kLineComment : kNormal;
    };
    int after = kNormal;
    if (state == kString || state == kStringEscape) {
        after = string(0, 0, state == kStringEscape);
    } else if (state == kLineComment) {
        after = lineComment(0);
    } else if (state == kInBlockCommentStar && n > 0 && line[0] == u'/') {
        pushToken(out, 0, 1, TokenClass::Comment);
        i = 1;
    } else if (state == kInBlockComment || state == kInBlockCommentStar) {
        after = blockComment(0, 0);
    } else if (state == kSlash && n > 0 && line[0] == u'*') {
        after = blockComment(0, 1);
    } else if (state == kSlash && n > 0 && line[0] == u'/') {
        after = lineComment(0);
    }
    if (after != kNormal) {
        return after;
    }
    while (i < n) {
        const QChar c = line[i];
        if (c == u'"') {
            after = string(i, i + 1, false);
            if (after != kNormal) {
                return after;
            }
        } else if (isAsciiDigit(c) || (c == u'-' && i + 1 < n && isAsciiDigit(line[i + 1]))) {
            const qsizetype end = jsonNumberEnd(line, i);
            pushToken(out, i, end, TokenClass::Number);
            i = end;
        } else if (isIdentifierStart(c)) {
            const qsizetype end = identifierEnd(line, i);
            const QStringView word = line.sliced(i, end - i);
            if (word == u"true" || word == u"false" || word == u"null") {
                pushToken(out, i, end, TokenClass::Literal);
            }
            i = end;
        } else if (c == u'/' && i + 1 < n && line[i + 1] == u'/') {
            return lineComment(i);
        } else if (c == u'/' && i + 1 < n && line[i + 1] == u'*') {
            after = blockComment(i, i + 2);
            if (after != kNormal) {
                return after;
            }
        } else if (c == u'/' && i + 1 == n && goesOn) {
            // Outside a string a "/" only opens a comment in what JSON we show.
            pushToken(out, i, n, TokenClass::Comment);
            return kSlash;
        } else {
            ++i;
        }
    }
    return kNormal;
}

}  // namespace codeview
