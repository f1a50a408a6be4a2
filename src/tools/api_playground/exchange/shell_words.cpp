/*
 * Splits a command line into words in one left-to-right scan in split, which holds the word being
 * built and an inWord flag. The helpers recognise blanks, operators and line continuations, and
 * readAnsiQuoted and hexValue decode the escapes of $'...'. The scan stops at the first unquoted
 * operator and hands the rest of the line back in `rest`. An unclosed quote returns at once with
 * an error, and `words` then holds only the words completed before it.
 */
#include "tools/api_playground/exchange/shell_words.h"

#include <optional>

#include "tools/api_playground/exchange/hex_digit.h"

namespace {

bool isShellBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isOperator(QChar c) {
    return c == u'|' || c == u';' || c == u'&' || c == u'<' || c == u'>';
}

// Length of the line end starting at i ("\n" or "\r\n"), 0 when there is none.
qsizetype lineEndAt(const QString& s, qsizetype i) {
    // A '\r' without a following '\n' is not a line end, so after a backslash it is taken as a
    // literal character.
    if (i < s.size() && s[i] == u'\n') {
        return 1;
    }
    if (i + 1 < s.size() && s[i] == u'\r' && s[i + 1] == u'\n') {
        return 2;
    }
    return 0;
}

// Up to maxDigits hex digits from i on; nullopt when there is none.
std::optional<char32_t> hexValue(const QString& s, qsizetype& i, int maxDigits) {
    // Advances i past each digit it uses and stops at maxDigits: with a limit of 2, "414" gives
    // 0x41 and leaves the last '4'. When no digit is found, i is left unchanged.
    char32_t value = 0;
    int digits = 0;
    while (digits < maxDigits && i < s.size() && hexDigit(s[i].unicode()) >= 0) {
        value = value * 16 + static_cast<char32_t>(hexDigit(s[i].unicode()));
        ++digits;
        ++i;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

// Decodes the body of $'...' starting at i (just past the opening quote);
// leaves i past the closing quote. False when the quote is not closed.
bool readAnsiQuoted(const QString& s, qsizetype& i, QString& word) {
    while (i < s.size()) {
        const QChar c = s[i++];
        if (c == u'\'') {
            return true;
        }
        // A backslash that is the last character is kept as a plain character, and the loop then
        // ends without a closing quote.
        if (c != u'\\' || i >= s.size()) {
            word += c;
            continue;
        }
        const QChar e = s[i++];
        switch (e.unicode()) {
            case 'n':
                word += u'\n';
                break;
            case 't':
                word += u'\t';
                break;
            case 'r':
                word += u'\r';
                break;
            case 'a':
                word += QChar(0x07);
                break;
            case 'b':
                word += QChar(0x08);
                break;
            case 'e':
            case 'E':
                word += QChar(0x1B);
                break;
            case 'f':
                word += QChar(0x0C);
                break;
            case 'v':
                word += QChar(0x0B);
                break;
            case 'x':
            case 'u':
            case 'U': {
                const int maxDigits = e == u'x' ? 2 : (e == u'u' ? 4 : 8);
                const std::optional<char32_t> value = hexValue(s, i, maxDigits);
                // With no hex digit after it, the escape is kept as written: "\xg" stays "\xg".
                if (!value || *value > 0x10FFFF) {
                    word += u'\\';
                    word += e;
                } else {
                    word += QString::fromUcs4(&*value, 1);
                }
                break;
            }
            default:  // \\ \' \" \? and anything unknown stand for themselves
                // An unknown escape keeps its backslash: "\q" stays "\q".
                if (e != u'\\' && e != u'\'' && e != u'"' && e != u'?') {
                    word += u'\\';
                }
                word += e;
        }
    }
    return false;
}

}  // namespace

ShellWords::Result ShellWords::split(const QString& s) {
    Result result;
    QString word;
    bool inWord = false;  // '' makes an empty word, so emptiness alone does not tell
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\\') {
            // A backslash before a line end removes both and does not end the word, so
            // "ab\<newline>cd" gives "abcd".
            if (const qsizetype end = lineEndAt(s, i + 1)) {
                i += 1 + end;  // continuation: both vanish
                continue;
            }
            // A backslash at the end of the input adds nothing but still starts a word, and i
            // moves past the end: a lone "\" gives one empty word.
            if (i + 1 < s.size()) {
                word += s[i + 1];
            }
            inWord = true;
            i += 2;
            continue;
        }
        // A blank ends a word only if one was started, so a run of blanks adds no empty words.
        if (isShellBlank(c)) {
            if (inWord) {
                result.words << word;
                word.clear();
                inWord = false;
            }
            ++i;
            continue;
        }
        if (isOperator(c)) {
            // Words read before the operator are kept; the operator and everything after it go
            // into `rest`, trimmed.
            result.rest = s.mid(i).trimmed();
            break;
        }
        // Quoted and unquoted pieces are joined into the same word: a'b'"c" gives "abc".
        inWord = true;
        if (c == u'\'') {
            // Inside single quotes there are no escapes: the next single quote always closes them.
            const qsizetype close = s.indexOf(u'\'', i + 1);
            if (close < 0) {
                result.error = QStringLiteral("a single quote is not closed");
                return result;
            }
            word += QStringView(s).mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'$' && i + 1 < s.size() && s[i + 1] == u'\'') {
            i += 2;
            if (!readAnsiQuoted(s, i, word)) {
                result.error = QStringLiteral("a $'...' quote is not closed");
                return result;
            }
        } else if (c == u'"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                const QChar d = s[i];
                if (d == u'"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Any other character after a backslash keeps the backslash: "\n" inside double
                // quotes stays a backslash and 'n'.
                if (d == u'\\' && i + 1 < s.size()) {
                    if (const qsizetype end = lineEndAt(s, i + 1)) {
                        i += 1 + end;
                        continue;
                    }
                    const QChar next = s[i + 1];
                    if (next == u'$' || next == u'`' || next == u'"' || next == u'\\') {
                        word += next;
                        i += 2;
                        continue;
                    }
                }
                word += d;
                ++i;
            }
            if (!closed) {
                result.error = QStringLiteral("a double quote is not closed");
                return result;
            }
        } else {
            word += c;
            ++i;
        }
    }
    // The last word is added here, since no blank follows it; input made only of blanks gives no
    // words.
    if (inWord) {
        result.words << word;
    }
    return result;
}
