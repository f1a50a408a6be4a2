#include "tools/api_playground/exchange/variable_text.h"

namespace {

bool startsName(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool continuesName(QChar c) {
    return startsName(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

struct ReferenceSpan {
    qsizetype length = 0;  // 0: what starts there is no reference
    qsizetype nameFrom = 0;
    qsizetype nameLength = 0;
};

// The reference that starts at `from` (text[from] and text[from + 1] are
// '{'), or one of length 0 when what follows is not one.
ReferenceSpan referenceSpanAt(QStringView text, qsizetype from) {
    qsizetype at = from + 2;
    const qsizetype size = text.size();
    while (at < size && isSpaceOrTab(text[at])) {
        ++at;
    }
    if (at >= size || !startsName(text[at])) {
        return {};
    }
    const qsizetype nameFrom = at;
    while (at < size && continuesName(text[at])) {
        ++at;
    }
    const qsizetype nameEnd = at;
    while (at < size && isSpaceOrTab(text[at])) {
        ++at;
    }
    if (at + 1 >= size || text[at] != u'}' || text[at + 1] != u'}') {
        return {};
    }
    return {at + 2 - from, nameFrom, nameEnd - nameFrom};
}

}  // namespace

qsizetype indexOfDoubleBrace(QStringView text, qsizetype from) {
    // One brace at a time: searching for a single character is vectorised,
    // for two it is not, and bodies run to megabytes.
    const qsizetype last = text.size() - 1;
    qsizetype at = text.indexOf(u'{', from);
    while (at >= 0 && at < last) {
        if (text[at + 1] == u'{') {
            return at;
        }
        at = text.indexOf(u'{', at + 2);
    }
    return -1;
}

QList<VariableReference> variableReferences(QStringView text) {
    QList<VariableReference> found;
    qsizetype at = indexOfDoubleBrace(text);
    while (at >= 0) {
        const ReferenceSpan span = referenceSpanAt(text, at);
        if (span.length > 0) {
            found.append({at, span.length, text.sliced(span.nameFrom, span.nameLength).toString()});
            at += span.length;
        } else {
            ++at;  // "{{{name}}": the reference may start at the next brace
        }
        at = indexOfDoubleBrace(text, at);
    }
    return found;
}

ResolvedText resolveVariables(QStringView text, const VariableValues& values) {
    ResolvedText resolved;
    qsizetype at = indexOfDoubleBrace(text);
    if (at < 0) {
        resolved.text = text.toString();
        return resolved;
    }
    // Looked up by views into the text: no name is copied out of it.
    QHash<QStringView, const QString*> byName;
    byName.reserve(values.size());
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        byName.insert(value.key(), &value.value());
    }
    resolved.text.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    while (at >= 0) {
        const ReferenceSpan reference = referenceSpanAt(text, at);
        if (reference.length == 0) {
            at = indexOfDoubleBrace(text, at + 1);  // "{{{name}}": it may start at the next brace
            continue;
        }
        const QStringView name = text.sliced(reference.nameFrom, reference.nameLength);
        if (const auto value = byName.constFind(name); value != byName.cend()) {
            resolved.text.append(text.sliced(copied, at - copied));
            resolved.text.append(**value);
            copied = at + reference.length;
        } else if (!resolved.missing.contains(name)) {
            resolved.missing.append(name.toString());
        }
        at = indexOfDoubleBrace(text, at + reference.length);
    }
    resolved.text.append(text.sliced(copied));
    return resolved;
}
