#pragma once

#include <QString>
#include <QStringList>

#include "tools/api_playground/record/request_header.h"

// The header rows of a request as they go out: enabled rows with a name,
// checked so that no row can end its line and add a header or a request of
// its own, and repeated names joined into one header (the client keeps one
// value per name).
class SendableHeaders {
  public:
    // The enabled rows with repeated names (compared without case) joined
    // into the first one's place: values with ", ", Cookie values with "; ",
    // as HTTP reads a repeated header.
    static RequestHeaders merged(const RequestHeaders& rows);

    // Why the row cannot be sent, as a phrase naming it ("\"X-A\" has a line
    // break or control character in its value"); empty when it can. Blanks and
    // tabs around a name or value do not count: they are dropped when sending.
    static QString refusal(const RequestHeader& row);

    // The rows that go out: enabled, with a name, acceptable, trimmed of
    // blanks and tabs, then merged. Each enabled, named row that cannot be
    // sent is left out and its refusal added to `refused` (may be null).
    static RequestHeaders select(const RequestHeaders& rows, QStringList* refused);
};
