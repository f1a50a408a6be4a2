#include "codeview/json_lexer.h"

#include "codeview/lex_util.h"

namespace codeview {

namespace {

constexpr int kNormal = 0;
constexpr int kBlockComment = 1;

// End of the string opening at `pos` (index after the closing quote, or the
// line's end when unterminated).
qsizetype stringEnd(QStringView line, qsizetype pos) {
    qsizetype i = pos + 1;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'\\') {
            i += 2;
            continue;
        }
        ++i;
        if (c == u'"') {
            return i;
        }
    }
    return line.size();
}

bool followedByColon(QStringView line, qsizetype pos) {
    while (pos < line.size() && line[pos].isSpace()) {
        ++pos;
    }
    return pos < line.size() && line[pos] == u':';
}

qsizetype numberEnd(QStringView line, qsizetype pos) {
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

int JsonLexer::lexLine(QStringView line, int state, std::vector<Token>& out) const {
    qsizetype i = 0;
    const qsizetype n = line.size();
    if (state == kBlockComment) {
        const qsizetype close = line.indexOf(u"*/");
        const qsizetype end = close < 0 ? n : close + 2;
        pushToken(out, 0, end, TokenClass::Comment);
        if (close < 0) {
            return kBlockComment;
        }
        i = end;
    }
    while (i < n) {
        const QChar c = line[i];
        if (c == u'"') {
            const qsizetype end = stringEnd(line, i);
            pushToken(out, i, end,
                      followedByColon(line, end) ? TokenClass::Attr : TokenClass::String);
            i = end;
        } else if (isAsciiDigit(c) || (c == u'-' && i + 1 < n && isAsciiDigit(line[i + 1]))) {
            const qsizetype end = numberEnd(line, i);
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
            pushToken(out, i, n, TokenClass::Comment);
            i = n;
        } else if (c == u'/' && i + 1 < n && line[i + 1] == u'*') {
            const qsizetype close = line.indexOf(u"*/", i + 2);
            if (close < 0) {
                pushToken(out, i, n, TokenClass::Comment);
                return kBlockComment;
            }
            pushToken(out, i, close + 2, TokenClass::Comment);
            i = close + 2;
        } else {
            ++i;
        }
    }
    return kNormal;
}

}  // namespace codeview
