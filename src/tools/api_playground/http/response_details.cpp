/*
 * Formats one response's status, duration and body size for the summary line beside the response.
 * standardReasonPhrase scans a fixed table of code and phrase pairs, byteCountText and elapsedText
 * turn raw counts into short readable texts, and summaryLine joins the three parts with " · ",
 * using the table only when the response carried no reason phrase of its own.
 */
#include "tools/api_playground/http/response_details.h"

#include <utility>

namespace {

// The reason phrases of the registered status codes an API is likely to send.
constexpr std::pair<int, const char*> kReasonPhrases[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {415, "Unsupported Media Type"},
    {418, "I'm a teapot"},
    {422, "Unprocessable Content"},
    {425, "Too Early"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
};

}  // namespace

QString standardReasonPhrase(int statusCode) {
    // A linear scan of the table; a code missing from it, such as 207 or 999, falls through to an
    // empty string, which summaryLine reads as having no reason.
    for (const auto& [code, phrase] : kReasonPhrases) {
        if (code == statusCode) {
            return QString::fromLatin1(phrase);
        }
    }
    return {};
}

QString byteCountText(qint64 bytes) {
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    // The units stop at GB (unit < 2 below), so a terabyte-sized count reads as a thousand or more
    // GB instead of moving to a fourth unit.
    const char* units[] = {"KB", "MB", "GB"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    // 1023.96 KB would read "1024.0 KB"; it is 1.0 MB.
    while (value >= 1023.95 && unit < 2) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, 'f', 1) + u' ' + QString::fromLatin1(units[unit]);
}

QString elapsedText(qint64 ms) {
    if (ms < 1000) {
        return QString::number(ms) + QStringLiteral(" ms");
    }
    // Two decimals from one second up: 1000 ms gives "1.00 s" and 1500 ms gives "1.50 s".
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 2) + QStringLiteral(" s");
}

QString ResponseDetails::summaryLine() const {
    // A phrase the server sent wins over the table's, even when the two differ.
    const QString reason = reasonPhrase.isEmpty() ? standardReasonPhrase(statusCode) : reasonPhrase;
    QString status = QString::number(statusCode);
    // With no phrase from either source only the number is shown: status 299 with 84 ms and 512
    // bytes gives "299 · 84 ms · 512 B".
    if (!reason.isEmpty()) {
        status += u' ' + reason;
    }
    const QString separator = QStringLiteral(" \u00B7 ");
    return status + separator + elapsedText(elapsedMs) + separator + byteCountText(bodyBytes);
}
