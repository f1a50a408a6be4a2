/*
 * Checks and combines a request's header rows before they go out. select drops disabled rows and
 * rows whose name is only blanks, asks refusal about each remaining row, trims the accepted ones
 * and hands them to merged, which folds rows sharing a name into the first of them. The helpers in
 * the anonymous namespace do the per-character checks, the trimming of spaces and tabs, the
 * case-insensitive name comparison and the quoted one-line rendering of names used in refusal
 * messages.
 */
#include "tools/api_playground/http/sendable_headers.h"

#include <algorithm>

namespace {

// RFC 9110 token characters: what a header name may hold.
bool isTokenChar(QChar c) {
    const char16_t u = c.unicode();
    // ASCII letters and digits only; a non-ASCII letter fails this test and then fails the u <
    // 0x80 test below.
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
        return true;
    }
    return u < 0x80 && QStringView(u"!#$%&'*+-.^_`|~").contains(c);
}

// A value may hold anything but control characters; a tab is allowed.
bool isValueChar(QChar c) {
    const char16_t u = c.unicode();
    // Tab and everything from space upward except DEL pass, non-ASCII included; CR, LF and NUL
    // fail, so no value can end its line and start another header.
    return u == '\t' || (u >= 0x20 && u != 0x7F);
}

QString trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces and tabs are trimmed, never CR or LF, so a line break at either end survives
    // trimming and is caught by isValueChar.
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// The name as the status bar can show it on one line.
QString shown(const QString& name) {
    QString out;
    for (QChar c : name) {
        if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Every other control character becomes \x and two hex digits, so U+0001 shows as
            // "\x01".
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return u'"' + out + u'"';
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

RequestHeaders SendableHeaders::merged(const RequestHeaders& rows) {
    RequestHeaders merged;
    for (const RequestHeader& row : rows) {
        if (!row.enabled) {
            continue;
        }
        // The first row with a given name keeps its place and its spelling of the name: "Accept:
        // a" then "accept: b" gives one "Accept: a, b".
        auto same = std::find_if(merged.begin(), merged.end(), [&](const RequestHeader& m) {
            return sameName(m.name, row.name);
        });
        if (same == merged.end()) {
            merged << row;
            continue;
        }
        // Cookie pairs are joined with "; ", the separator that header uses between pairs.
        const bool cookie = sameName(row.name, QStringLiteral("Cookie"));
        same->value += (cookie ? QLatin1String("; ") : QLatin1String(", ")) + row.value;
    }
    return merged;
}

QString SendableHeaders::refusal(const RequestHeader& row) {
    const QString name = trimmedBlanks(row.name);
    // The check runs on the trimmed name, but the message quotes row.name untrimmed, so the stray
    // characters show as they were typed.
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
        return shown(row.name) + QStringLiteral(" is not a header name");
    }
    const QString value = trimmedBlanks(row.value);
    // The value is checked after trimming, so tabs or spaces at either end never cause a refusal.
    if (!std::all_of(value.begin(), value.end(), isValueChar)) {
        return shown(name) + QStringLiteral(" has a line break or control character in its value");
    }
    // The client writes these from the body; a second, different one would
    // make the server read the body wrongly.
    if (sameName(name, QStringLiteral("Content-Length")) ||
        sameName(name, QStringLiteral("Transfer-Encoding"))) {
        return shown(name) + QStringLiteral(" is set from the body");
    }
    return {};
}

RequestHeaders SendableHeaders::select(const RequestHeaders& rows, QStringList* refused) {
    RequestHeaders accepted;
    for (const RequestHeader& row : rows) {
        // A row whose name is empty or only blanks is skipped without a refusal, although refusal
        // alone would refuse it.
        if (!row.enabled || trimmedBlanks(row.name).isEmpty()) {
            continue;
        }
        const QString why = refusal(row);
        if (!why.isEmpty()) {
            if (refused) {
                refused->append(why);
            }
            continue;
        }
        // The row is stored trimmed and marked enabled, so merged keeps it.
        accepted << RequestHeader{trimmedBlanks(row.name), trimmedBlanks(row.value), true};
    }
    // Merging happens only after filtering, so a refused row never adds to a joined value.
    return merged(accepted);
}
