#pragma once

#include <QByteArray>
#include <QString>

#include "tools/api_playground/json_text.h"
#include "tools/api_playground/response_details.h"

// A successful response: its status and its data, decoded. A JSON body is
// held as its compact JSON text (validated, members in document order,
// numbers exactly as written); any other body as text. Its details tell
// the status line, time, size and headers.
class HttpResponse {
  public:
    static HttpResponse json(int statusCode, QByteArray compactJson, ResponseDetails details = {}) {
        return HttpResponse(statusCode, true, std::move(compactJson), {}, std::move(details));
    }
    static HttpResponse text(int statusCode, QString text, ResponseDetails details = {}) {
        return HttpResponse(statusCode, false, {}, std::move(text), std::move(details));
    }

    int statusCode() const { return statusCode_; }
    bool isJson() const { return isJson_; }
    const QString& text() const { return text_; }
    const ResponseDetails& details() const { return details_; }

    // The data as compact JSON text: decoded JSON as itself, text as one
    // JSON string literal.
    QString dataAsCompactJson() const {
        return isJson_ ? QString::fromUtf8(compactJson_) : jsonStringLiteral(text_);
    }

  private:
    HttpResponse(int statusCode, bool isJson, QByteArray compactJson, QString text,
                 ResponseDetails details)
        : statusCode_(statusCode),
          isJson_(isJson),
          compactJson_(std::move(compactJson)),
          text_(std::move(text)),
          details_(std::move(details)) {}

    int statusCode_;
    bool isJson_;
    QByteArray compactJson_;
    QString text_;
    ResponseDetails details_;
};
