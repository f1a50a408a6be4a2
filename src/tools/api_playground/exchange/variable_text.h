#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// `{{name}}` references in the text of a request (URL, header names and
// values, body, query parameters, auth fields), replaced at send time by the
// values of the active environment's variables, then the globals'.
//
// A reference is two opening braces, optional blanks, a name, optional
// blanks and two closing braces. A name starts with a letter or `_` and goes
// on with letters, digits, `_`, `-` and `.`. Anything else between double
// braces (JSON such as `{{"a":1}}`, an empty `{{}}`) is text, not a reference.

// Name to value, as the send sees them (the environment's over the globals').
using VariableValues = QHash<QString, QString>;

struct VariableReference {
    qsizetype from = 0;    // where `{{` starts
    qsizetype length = 0;  // up to and with `}}`
    QString name;          // without the blanks

    bool operator==(const VariableReference&) const = default;
};

// Where the first `{{` at or after `from` starts, or -1: a quick look for
// texts that may hold references.
qsizetype indexOfDoubleBrace(QStringView text, qsizetype from = 0);

// Every reference in the text, in order.
QList<VariableReference> variableReferences(QStringView text);

struct ResolvedText {
    QString text;
    // Names referenced without a value, each once, in order of first use.
    QStringList missing;
};

// The text with every reference that has a value replaced by it. A value is
// put in as it is, once: a `{{other}}` inside it stays as written, so values
// that mention each other cannot loop. A reference without a value stays as
// written and is named in `missing`.
ResolvedText resolveVariables(QStringView text, const VariableValues& values);
