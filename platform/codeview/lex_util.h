/*
 * Inline helpers for the lexers: character tests, scanners that return the index just past a run
 * of identifier characters or ASCII digits, and a token appender.
 */
#pragma once

#include <QChar>
#include <QStringView>
#include <vector>

#include "codeview/token.h"

// Character tests and scanning steps shared by the lexers.
namespace codeview {

inline bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

inline bool isIdentifierStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'$';
}

inline bool isIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

inline qsizetype identifierEnd(QStringView line, qsizetype pos) {
    while (pos < line.size() && isIdentifierPart(line[pos])) {
        ++pos;
    }
    return pos;
}

inline qsizetype skipDigits(QStringView line, qsizetype pos) {
    while (pos < line.size() && isAsciiDigit(line[pos])) {
        ++pos;
    }
    return pos;
}

// Empty or reversed spans are dropped, so a scan's result can be pushed unchecked; start and
// length are narrowed to int.
inline void pushToken(std::vector<Token>& out, qsizetype start, qsizetype end, TokenClass cls) {
    if (end > start) {
        out.push_back({static_cast<int>(start), static_cast<int>(end - start), cls});
    }
}

}  // namespace codeview
