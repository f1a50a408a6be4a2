/*
 * Splits a URL into the part before its query, the query and the fragment, and converts between
 * that query and a list of params rows. queryParamsOfUrl cuts the query at each '&' and decodes
 * every name and value with decodeComponent. urlWithQueryParams builds a new query from the
 * enabled rows with encodeQueryComponent, which percent-encodes the text around each `{{name}}`
 * reference but copies the reference itself as written. queryParamsAfterUrlEdit maps the URL's
 * pairs back onto the rows, so both directions stay in step.
 */
#include "tools/api_playground/exchange/query_params.h"

#include <QByteArray>

#include "tools/api_playground/exchange/hex_digit.h"
#include "tools/api_playground/exchange/variable_text.h"

namespace {

struct UrlParts {
    QStringView beforeQuery;  // up to the '?' (without it)
    QStringView query;        // without the '?'
    QStringView fragment;     // with its '#', or empty
    bool hasQuery = false;
};

// The '#' is found before the '?', so a '?' inside the fragment never starts the query: "a?x#b?y"
// gives beforeQuery "a", query "x" and fragment "#b?y". hasQuery tells "a?" (an empty query) apart
// from "a".
UrlParts splitUrl(QStringView url) {
    UrlParts parts;
    const qsizetype hash = url.indexOf(u'#');
    const QStringView main = hash < 0 ? url : url.first(hash);
    parts.fragment = hash < 0 ? QStringView() : url.sliced(hash);
    const qsizetype question = main.indexOf(u'?');
    parts.hasQuery = question >= 0;
    parts.beforeQuery = question < 0 ? main : main.first(question);
    parts.query = question < 0 ? QStringView() : main.sliced(question + 1);
    return parts;
}

// %XX escapes decoded as UTF-8; a '%' not followed by two hex digits stays
// as it is (QUrl would make it U+FFFD).
QString decodeComponent(QStringView text) {
    // Text without any '%' has nothing to decode and skips the UTF-8 round trip.
    if (!text.contains(u'%')) {
        return text.toString();
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    const QByteArray utf8 = text.toUtf8();
    // Past the end this gives -1, so a '%' among the last two bytes is copied as it is.
    const auto digit = [&utf8](qsizetype at) {
        return at < utf8.size() ? hexDigit(static_cast<unsigned char>(utf8[at])) : -1;
    };
    // The work is done on UTF-8 bytes so that a multi-byte escape such as "%C3%A9" becomes one
    // character again.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const int high = digit(i + 1);
        const int low = digit(i + 2);
        if (utf8[i] == '%' && high >= 0 && low >= 0) {
            bytes.append(static_cast<char>(high * 16 + low));
            // Steps over the two hex digits; the loop's ++i then moves past them.
            i += 2;
        } else {
            bytes.append(utf8[i]);
        }
    }
    return QString::fromUtf8(bytes);
}

// Every UTF-8 byte outside the unreserved set becomes %XX in uppercase hex: "a b" gives "a%20b",
// and "é" gives "%C3%A9".
void appendEncoded(QString& out, QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out.append(QChar(c));
        } else {
            out.append(u'%');
            // High nibble first, then low: the byte 0x2F ('/') gives "%2F".
            out.append(QChar(kHex[c >> 4]));
            out.append(QChar(kHex[c & 0xF]));
        }
    }
}

}  // namespace

QString encodeQueryComponent(QStringView text) {
    QString out;
    qsizetype copied = 0;
    // Relies on the references coming in order and not overlapping: the text between them is
    // encoded, and each reference is copied unchanged so that it is resolved at send time.
    for (const VariableReference& reference : variableReferences(text)) {
        appendEncoded(out, text.sliced(copied, reference.from - copied));
        out.append(text.sliced(reference.from, reference.length));
        copied = reference.from + reference.length;
    }
    // The tail after the last reference, or the whole text when there is none.
    appendEncoded(out, text.sliced(copied));
    return out;
}

QueryParams queryParamsOfUrl(QStringView url) {
    QueryParams rows;
    const UrlParts parts = splitUrl(url);
    for (const QStringView pair : parts.query.split(u'&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf(u'=');
        const QStringView name = equals < 0 ? pair : pair.first(equals);
        const QStringView value = equals < 0 ? QStringView() : pair.sliced(equals + 1);
        // Every row taken from the URL is enabled.
        rows.append({decodeComponent(name), decodeComponent(value), true});
    }
    return rows;
}

QString urlWithQueryParams(QStringView url, const QueryParams& rows) {
    const UrlParts parts = splitUrl(url);
    QString query;
    for (const QueryParam& row : rows) {
        // A row with only a value still writes "=value", because only rows that are blank on both
        // sides are dropped.
        if (!row.enabled || (row.name.isEmpty() && row.value.isEmpty())) {
            continue;
        }
        if (!query.isEmpty()) {
            query.append(u'&');
        }
        query.append(encodeQueryComponent(row.name));
        // An empty value writes the name alone, with no '='; queryParamsOfUrl reads that back as
        // the same row.
        if (!row.value.isEmpty()) {
            query.append(u'=');
            query.append(encodeQueryComponent(row.value));
        }
    }
    QString result = parts.beforeQuery.toString();
    // With no pair left, the '?' goes too: "x?a=1" whose only row is disabled becomes "x".
    if (!query.isEmpty()) {
        result.append(u'?');
        result.append(query);
    }
    result.append(parts.fragment);
    return result;
}

QueryParams queryParamsAfterUrlEdit(const QueryParams& rows, QStringView url) {
    // Enabled rows take the URL's pairs one for one. For example, rows [a on, b off, c on] with
    // the URL "?x=1" give [x=1, b off]: c is dropped because no pair is left for it.
    const QueryParams pairs = queryParamsOfUrl(url);
    QueryParams result;
    qsizetype next = 0;
    for (const QueryParam& row : rows) {
        if (!row.enabled) {
            result.append(row);
        } else if (next < pairs.size()) {
            result.append(pairs[next++]);
        }
    }
    // Pairs beyond the enabled rows are added at the end as new rows.
    for (; next < pairs.size(); ++next) {
        result.append(pairs[next]);
    }
    return result;
}
