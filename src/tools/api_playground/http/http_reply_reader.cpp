#include "tools/api_playground/http/http_reply_reader.h"

#include <QNetworkReply>
#include <QStringDecoder>

#include "tools/api_playground/http/http_failure.h"

namespace {

struct ContentType {
    QByteArray essence;  // "type/subtype", lower case
    QByteArray charset;  // lower case, unquoted; empty when not named
};

ContentType parseContentType(const QByteArray& header) {
    const QList<QByteArray> parts = header.split(';');
    ContentType type{parts.value(0).trimmed().toLower(), {}};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals > 0 && parameter.left(equals).trimmed().toLower() == "charset") {
            QByteArray value = parameter.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
                value = value.mid(1, value.size() - 2);
            }
            type.charset = value.toLower();
        }
    }
    return type;
}

bool isJson(const QByteArray& essence) {
    return essence == "application/json" || (essence.contains('/') && essence.endsWith("+json"));
}

QString decodeText(const QByteArray& body, const QByteArray& charset) {
    if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            return decoder.decode(body);
        }
    }
    return QString::fromUtf8(body);
}

}  // namespace

FinishedReply takeFinishedReply(QNetworkReply& reply, qint64 elapsedMs) {
    FinishedReply finished;
    finished.elapsedMs = elapsedMs;
    if (reply.error() != QNetworkReply::NoError) {
        finished.error = reply.errorString();
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return finished;
    }
    finished.status = status.toInt();
    finished.reasonPhrase = QString::fromLatin1(
        reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    finished.contentType = reply.rawHeader("Content-Type");
    // Read also for a failed status: its details tell the body's size.
    finished.body = reply.readAll();
    finished.headers = reply.rawHeaderPairs();
    return finished;
}

HttpResponse decodeFinishedReply(FinishedReply reply) {
    if (!reply.status) {
        throw HttpFailure(HttpFailure::Kind::transport, reply.error.value_or(QString()));
    }
    const int status = *reply.status;
    ResponseDetails details{status, std::move(reply.reasonPhrase), reply.elapsedMs,
                            reply.body.size(), std::move(reply.headers)};
    const ContentType type = parseContentType(reply.contentType);
    if (status < 200 || status > 299) {
        // An API's error document: what a user most needs to read. (The
        // client reports every such status as an error of its own too.)
        throw HttpFailure(HttpFailure::Kind::status, QStringLiteral("status %1").arg(status),
                          std::move(details), decodeText(reply.body, type.charset));
    }
    // A status arrived, but the body may still have been cut off.
    if (reply.error) {
        throw HttpFailure(HttpFailure::Kind::transport, *reply.error, std::move(details));
    }
    // No content by definition: the answer to HEAD, 204 and 205. A JSON
    // type on it describes what a GET would give, not an empty JSON text.
    if (reply.bodyless || status == 204 || status == 205) {
        return HttpResponse::text(status, QString(), std::move(details));
    }
    if (!isJson(type.essence)) {
        return HttpResponse::text(status, decodeText(reply.body, type.charset), std::move(details));
    }
    // JSON is UTF-8; a body that names another charset is converted first.
    const bool utf8 = type.charset.isEmpty() || type.charset == "utf-8" || type.charset == "utf8";
    std::optional<QByteArray> compact =
        compactJsonText(utf8 ? reply.body : decodeText(reply.body, type.charset).toUtf8());
    if (!compact) {
        throw HttpFailure(HttpFailure::Kind::brokenJson,
                          QStringLiteral("the body is not the JSON its content type says"),
                          std::move(details), decodeText(reply.body, type.charset));
    }
    return HttpResponse::json(status, std::move(*compact), std::move(details));
}

HttpResponse readFinishedReply(QNetworkReply& reply, qint64 elapsedMs) {
    return decodeFinishedReply(takeFinishedReply(reply, elapsedMs));
}
