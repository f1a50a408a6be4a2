#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What came back for one send, whatever its status: the status line, the
// time from sending to the last byte, the size of the body as delivered
// (after the client undid any content encoding) and the headers in the order
// the server sent them. Held for the run beside the response, never stored.
struct ResponseDetails {
    int statusCode = 0;
    QString reasonPhrase;
    qint64 elapsedMs = 0;
    qint64 bodyBytes = 0;
    QList<QPair<QByteArray, QByteArray>> headers;

    bool operator==(const ResponseDetails&) const = default;

    // "200 OK · 84 ms · 12.4 KB": the one line shown beside the "Response"
    // heading. A status without a reason phrase (HTTP/2 sends none) gets the
    // standard one when there is one.
    QString summaryLine() const;
};

// The standard reason phrase of a status code, empty for codes without one.
QString standardReasonPhrase(int statusCode);

// A byte count for people: "512 B", "12.4 KB", "2.0 MB" (units of 1024).
QString byteCountText(qint64 bytes);

// An elapsed time for people: "84 ms" below a second, "1.25 s" above.
QString elapsedText(qint64 ms);
