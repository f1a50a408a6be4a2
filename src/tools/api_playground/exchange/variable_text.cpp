#include "tools/api_playground/exchange/variable_text.h"

namespace {

bool startsName(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool continuesName(QChar c) {
    return startsName(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The reference that starts at `from` (text[from] and text[from + 1] are
// '{'), or one of length 0 when what follows is not one.
VariableReference referenceAt(QStringView text, qsizetype from) {
    qsizetype at = from + 2;
    const qsizetype size = text.size();
    while (at < size && isBlank(text[at])) {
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
    while (at < size && isBlank(text[at])) {
        ++at;
    }
    if (at + 1 >= size || text[at] != u'}' || text[at + 1] != u'}') {
        return {};
    }
    return {from, at + 2 - from, text.sliced(nameFrom, nameEnd - nameFrom).toString()};
}

}  // namespace

QList<VariableReference> variableReferences(QStringView text) {
    QList<VariableReference> found;
    qsizetype at = text.indexOf(u"{{");
    while (at >= 0) {
        VariableReference reference = referenceAt(text, at);
        if (reference.length > 0) {
            at += reference.length;
            found.append(std::move(reference));
        } else {
            ++at;  // "{{{name}}": the reference may start at the next brace
        }
        at = text.indexOf(u"{{", at);
    }
    return found;
}

ResolvedText resolveVariables(QStringView text, const VariableValues& values) {
    ResolvedText resolved;
    const QList<VariableReference> references = variableReferences(text);
    if (references.isEmpty()) {
        resolved.text = text.toString();
        return resolved;
    }
    qsizetype copied = 0;
    for (const VariableReference& reference : references) {
        const auto value = values.constFind(reference.name);
        if (value == values.cend()) {
            if (!resolved.missing.contains(reference.name)) {
                resolved.missing.append(reference.name);
            }
            continue;
        }
        resolved.text.append(text.sliced(copied, reference.from - copied));
        resolved.text.append(*value);
        copied = reference.from + reference.length;
    }
    resolved.text.append(text.sliced(copied));
    return resolved;
}
