#pragma once

#include <QByteArray>
#include <QString>

#include "tools/api_playground/http/json_text.h"
#include "tools/api_playground/http/response_details.h"

// A successful response: its status and its data, decoded. A JSON body is
// held as its compact JSON text (validated, members in document order,
// numbers exactly as written); any other body as text. Its details tell
// the status line, time, size and headers. Everything is worked out when
// it is made, which may be on a worker thread: on the UI thread, taking
// the data out of it costs no pass over a large body.
class HttpResponse {
  public:
    static HttpResponse json(int statusCode, QByteArray compactJson, ResponseDetails details = {}) {
        return HttpResponse(statusCode, true, compactJson, {}, std::move(details));
    }
    static HttpResponse text(int statusCode, QString text, ResponseDetails details = {}) {
        return HttpResponse(statusCode, false, {}, std::move(text), std::move(details));
    }

    int statusCode() const { return statusCode_; }
    bool isJson() const { return isJson_; }
    const QString& text() const { return text_; }
    const ResponseDetails& details() const { return details_; }
    // What the decode found: an object, an array, or anything else (every
    // text body). Known without another pass over the data.
    JsonShape shape() const { return shape_; }

    // The data as compact JSON text in UTF-8: decoded JSON as itself, text
    // as one JSON string literal.
    const QByteArray& dataAsCompactJson() const { return compactData_; }

  private:
    HttpResponse(int statusCode, bool isJson, const QByteArray& compactJson, QString text,
                 ResponseDetails details)
        : statusCode_(statusCode),
          isJson_(isJson),
          text_(std::move(text)),
          compactData_(isJson ? compactJson : jsonStringLiteral(text_).toUtf8()),
          shape_(isJson ? compactJsonShape(compactJson) : JsonShape::other),
          details_(std::move(details)) {}

    int statusCode_;
    bool isJson_;
    QString text_;
    QByteArray compactData_;
    JsonShape shape_;
    ResponseDetails details_;
};
