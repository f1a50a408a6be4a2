#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// JSON texts passed straight from parser to writer, without building a
// document: object members keep their order and numbers are copied exactly
// as written (no rounding, no int/double change). Nesting depth costs heap,
// not stack, so hostile input cannot overflow the stack.

// The compact form of a UTF-8 JSON text, or nothing when it does not decode
// (syntax error, malformed UTF-8, trailing garbage, NaN/Infinity).
// A text that is compact already comes back as itself, sharing its bytes
// instead of a copy of them.
std::optional<QByteArray> compactJsonText(const QByteArray& utf8);

// The text with every surrogate that is not one half of a pair replaced by
// U+FFFD, as the JSON reader reads an escaped one (QString::toUtf8() would
// write '?').
QString withLoneSurrogatesReplaced(const QString& text);

// The text as one JSON string literal: in double quotes, with JSON escapes;
// a lone surrogate is U+FFFD.
QString jsonStringLiteral(const QString& text);

// The JSON text written out with an indent of two blanks, each member and
// element on its own line and a blank after each colon, when it decodes to
// an object; the empty text for anything else (an array, a scalar, broken).
// An object nested so deeply that its indentation would dwarf it is given
// back as it came.
QString prettyJsonObjectText(const QString& json);

// The same for an object or an array; the empty text for anything else.
QString prettyJsonStructureText(const QString& json);

// Whether the text decodes to a JSON object or array.
bool isJsonStructure(const QString& json);

// What a response's JSON value is, as far as its views care: an object is
// pretty-printed, an object or an array can be made into classes.
enum class JsonShape { object, array, other };

// The shape of a text known to be valid compact JSON (what compactJsonText
// gives), read from its first character: no pass over the text.
JsonShape compactJsonShape(QByteArrayView compact);

// The shape of any text; anything that does not decode is `other`. A full
// parse when the text starts like an object or an array.
JsonShape jsonShape(const QString& json);
