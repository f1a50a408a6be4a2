#pragma once

#include <QByteArray>
#include <QString>

#include "tools/api_playground/json_text.h"

// A successful response: its status and its data, decoded. A JSON body is
// held as its compact JSON text (validated, members in document order,
// numbers exactly as written); any other body as text.
class HttpResponse {
  public:
    static HttpResponse json(int statusCode, QByteArray compactJson) {
        return HttpResponse(statusCode, true, std::move(compactJson), {});
    }
    static HttpResponse text(int statusCode, QString text) {
        return HttpResponse(statusCode, false, {}, std::move(text));
    }

    int statusCode() const { return statusCode_; }
    bool isJson() const { return isJson_; }
    const QString& text() const { return text_; }

    // The data as compact JSON text: decoded JSON as itself, text as one
    // JSON string literal.
    QString dataAsCompactJson() const {
        return isJson_ ? QString::fromUtf8(compactJson_) : jsonStringLiteral(text_);
    }

  private:
    HttpResponse(int statusCode, bool isJson, QByteArray compactJson, QString text)
        : statusCode_(statusCode),
          isJson_(isJson),
          compactJson_(std::move(compactJson)),
          text_(std::move(text)) {}

    int statusCode_;
    bool isJson_;
    QByteArray compactJson_;
    QString text_;
};
