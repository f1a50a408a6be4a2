/*
 * Sends a playground request with Qt's network manager as a coroutine. The URL is checked first, a
 * JSON content type is set for non-GET bodies, the selected headers are set as raw headers, and
 * the method picks the manager call. The finished reply is then read along with the elapsed time.
 * Replies are children of manager_, and the destructor aborts and deletes any still running.
 */
#include "tools/api_playground/api_tool_repo.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <memory>

#include <qcoro/qcoronetworkreply.h>

#include "tools/api_playground/http_failure.h"
#include "tools/api_playground/http_reply_reader.h"
#include "tools/api_playground/sendable_headers.h"

namespace {

// Throws HttpFailure with Kind::unusableUrl for an invalid URL, a scheme other than http or https,
// or an empty host. For example, "example.com/api" has no scheme, so it throws.
QUrl requestUrl(const QString& text) {
    const QUrl url(text);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        throw HttpFailure(HttpFailure::Kind::unusableUrl,
                          QStringLiteral("not an http or https URL: ") + text);
    }
    return url;
}

// Frees the reply with deleteLater when the coroutine's unique_ptr goes out of scope, which
// happens after the reply has been read.
struct DeleteLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

}  // namespace

ApiToolRepo::ApiToolRepo() = default;

ApiToolRepo::~ApiToolRepo() {
    for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) {
        // Disconnected first: aborting emits finished, which would resume a
        // send whose controller may already be gone.
        reply->disconnect();
        reply->abort();
        delete reply;
    }
}

QCoro::Task<HttpResponse> ApiToolRepo::getRequest(QString url, RequestHeaders headers,
                                                  SendHandle* handle) {
    return request(RequestType::get, std::move(url), {}, std::move(headers), handle);
}

QCoro::Task<HttpResponse> ApiToolRepo::request(RequestType method, QString url, QString body,
                                               RequestHeaders headers, SendHandle* handle) {
    QNetworkRequest outgoing(requestUrl(url));
    const QByteArray payload = body.toUtf8();
    // The JSON content type is set only for a non-GET method with a non-empty body.
    if (method != RequestType::get && !payload.isEmpty()) {
        outgoing.setHeader(QNetworkRequest::ContentTypeHeader,
                           QByteArrayLiteral("application/json"));
    }
    // After the default: a raw header of the same name replaces it.
    for (const RequestHeader& header : SendableHeaders::select(headers, nullptr)) {
        outgoing.setRawHeader(header.name.toLatin1(), header.value.toUtf8());
    }
    QNetworkReply* sent = nullptr;
    switch (method) {
        case RequestType::get:
            sent = manager_.get(outgoing);
            break;
        case RequestType::post:
            sent = manager_.post(outgoing, payload);
            break;
        case RequestType::patch:
            sent = manager_.sendCustomRequest(outgoing, QByteArrayLiteral("PATCH"), payload);
            break;
        // A DELETE with a body goes out as a custom request, because deleteResource sends no body.
        case RequestType::delete_:
            sent = payload.isEmpty()
                       ? manager_.deleteResource(outgoing)
                       : manager_.sendCustomRequest(outgoing, QByteArrayLiteral("DELETE"), payload);
            break;
    }
    // The clock starts after the manager has taken the request, so the elapsed time covers the
    // wait for the reply.
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(sent);
    // When a handle is given, it is attached to the reply before the wait begins.
    if (handle != nullptr) {
        handle->attach(sent);
    }
    // Once more than kMaxBodyBytes have arrived the reply is aborted; it then finishes and is read
    // like any other reply. Using the reply as the context object ties this connection's lifetime
    // to it.
    QObject::connect(sent, &QNetworkReply::downloadProgress, sent, [sent](qint64 received, qint64) {
        if (received > kMaxBodyBytes) {
            sent->abort();
        }
    });
    co_await qCoro(sent).waitForFinished();
    co_return readFinishedReply(*reply, clock.elapsed());
}
