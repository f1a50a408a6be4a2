#include "tools/api_playground/http/api_tool_repo.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <memory>
#include <variant>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "common/release_freed_memory.h"
#include "common/run_aside.h"
#include "tools/api_playground/http/http_failure.h"
#include "tools/api_playground/http/http_reply_reader.h"
#include "tools/api_playground/http/sendable_headers.h"

namespace {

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

struct DeleteLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// A dropped reply is deleted on the next turn of the event loop; its memory
// is handed back after that.
constexpr int kTrimAfterDropMs = 100;

// Bodies larger than this are decoded on a worker thread: validating and
// compacting ten megabytes of JSON is a quarter of a second that the window
// must not stand still for.
constexpr qsizetype kDecodeAsideFromBytes = 64 * 1024;

using DecodedReply = std::variant<std::exception_ptr, HttpResponse>;

// decodeFinishedReply() on a worker thread. Awaited through a watcher that
// is a child of `context`: when the client goes first, the send never
// resumes, as with a reply still in flight.
QCoro::Task<HttpResponse> decodeAside(FinishedReply finished, QObject* context) {
    auto* watcher = common::runAside<DecodedReply>(
        context, [finished = std::move(finished)](QPromise<DecodedReply>& promise) mutable {
            try {
                promise.addResult(DecodedReply(decodeFinishedReply(std::move(finished))));
            } catch (...) {
                promise.addResult(DecodedReply(std::current_exception()));
            }
        });
    // The watcher reports on this thread's event loop, after this wait began.
    co_await qCoro(watcher, &QFutureWatcherBase::finished);
    watcher->deleteLater();
    DecodedReply decoded = watcher->future().takeResult();
    if (const auto* failure = std::get_if<std::exception_ptr>(&decoded)) {
        std::rethrow_exception(*failure);
    }
    co_return std::get<HttpResponse>(std::move(decoded));
}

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
    if (carriesBody(method) && !payload.isEmpty()) {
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
        case RequestType::delete_:
            sent = payload.isEmpty()
                       ? manager_.deleteResource(outgoing)
                       : manager_.sendCustomRequest(outgoing, QByteArrayLiteral("DELETE"), payload);
            break;
        case RequestType::put:
            sent = manager_.put(outgoing, payload);
            break;
        case RequestType::head:
            sent = manager_.head(outgoing);
            break;
        case RequestType::options:
            sent = manager_.sendCustomRequest(outgoing, QByteArrayLiteral("OPTIONS"));
            break;
    }
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(sent);
    if (handle != nullptr) {
        handle->attach(sent);
    }
    bool tooLarge = false;
    QObject::connect(sent, &QNetworkReply::downloadProgress, sent,
                     [sent, &tooLarge](qint64 received, qint64) {
                         if (received > kMaxBodyBytes) {
                             tooLarge = true;  // before abort(): it may resume the send at once
                             sent->abort();
                         }
                     });
    // A header block over the client's limits arrives as a status with no
    // field at all (Content-Length went with the rest), and the client then
    // reads the body until the server closes: from a keep-alive server,
    // never. Such a reply is ended at once. (A response that truly has no
    // field is refused with it; no server in use sends one.)
    bool headersRefused = false;
    QObject::connect(sent, &QNetworkReply::metaDataChanged, sent, [sent, &headersRefused] {
        if (sent->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
            sent->rawHeaderPairs().isEmpty()) {
            headersRefused = true;  // before abort(): it may resume the send at once
            sent->abort();
        }
    });
    co_await qCoro(sent).waitForFinished();
    if (tooLarge) {
        // Not read out: the quarter gigabyte goes with the reply, and the
        // heap it filled goes back to the system once the reply is deleted.
        QTimer::singleShot(kTrimAfterDropMs, &manager_, &common::releaseFreedMemory);
        throw HttpFailure(
            HttpFailure::Kind::tooLarge,
            QStringLiteral("the response is larger than %1 MB").arg(kMaxBodyBytes >> 20));
    }
    if (headersRefused) {
        throw HttpFailure(HttpFailure::Kind::refusedHeaders,
                          QStringLiteral("the server sent more than %1 headers or a header "
                                         "longer than %2 KB")
                              .arg(kMaxHeaderFields)
                              .arg(kMaxHeaderFieldKb));
    }
    FinishedReply finished = takeFinishedReply(*reply, clock.elapsed());
    finished.bodyless = method == RequestType::head;
    if (finished.body.size() <= kDecodeAsideFromBytes) {
        co_return decodeFinishedReply(std::move(finished));
    }
    co_return co_await decodeAside(std::move(finished), &manager_);
}
