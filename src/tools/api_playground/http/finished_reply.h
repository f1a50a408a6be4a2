#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What a finished reply delivered, taken out of it as plain values on the
// reply's own thread, so that decoding the body can run on another.
struct FinishedReply {
    std::optional<int> status;  // none when no response arrived at all
    QString reasonPhrase;
    // Why the reply failed, when it did (the body may then be cut off).
    std::optional<QString> error;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 elapsedMs = 0;
    // The answer to a request that has none (HEAD): whatever its type says.
    bool bodyless = false;
};
