/*
 * Serves scripted HTTP answers to tests over loopback TCP. Each accepted socket gets its own byte
 * buffer in buffers_: onReadyRead appends incoming bytes, takeRequest peels one complete request
 * off the front once its head and Content-Length body are in, and answer looks the path up in
 * routes_ and writes a status line, headers and body built from the matching ScriptedResponse.
 * Each parsed request is kept in requests_ and announced by requestReceived before it is answered.
 * Sockets are detached from the QTcpServer as parent and are owned through buffers_ until they
 * disconnect or the server is destroyed.
 */
#include "test_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Only the statuses tests script get their standard phrase; any other code goes out with the word
// "Status", e.g. 201 becomes "HTTP/1.1 201 Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Splits a complete request (head and Content-Length body) off the front of
// `buffer`; false while it is incomplete.
bool takeRequest(QByteArray& buffer, ReceivedRequest& request) {
    // Nothing is parsed until the blank line ending the head has arrived; a partial head leaves
    // the buffer untouched for the next readyRead.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    // Splitting on '\n' leaves a '\r' on each line, which the trimmed() calls strip. For "GET
    // /echo?x=1 HTTP/1.1" the method is "GET" and the path "/echo?x=1", query included, so routes
    // match only the exact text; a missing part becomes an empty array.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines without a name. Names are lower-cased so lookups such as
        // "content-length" do not depend on the client's spelling; a repeated header keeps its
        // last value.
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    // A request without Content-Length, or with a value that does not parse as a number, has an
    // empty body.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the length of "\r\n\r\n": with the head ending at index 100 and Content-Length 5,
    // the request is complete once the buffer holds 109 bytes.
    if (buffer.size() < headEnd + 4 + length) {
        return false;
    }
    request.body = buffer.mid(headEnd + 4, length);
    // Only the taken request is removed, so bytes of a following request on the same connection
    // stay at the front of the buffer.
    buffer.remove(0, headEnd + 4 + length);
    return true;
}

// Header names, values and the request line are read as Latin-1, the body as UTF-8; Compact keeps
// the JSON on one line.
QByteArray echoOf(const ReceivedRequest& request) {
    QJsonObject headers;
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        headers.insert(QString::fromLatin1(it.key()), QString::fromLatin1(it.value()));
    }
    QJsonObject echo;
    echo.insert(QStringLiteral("method"), QString::fromLatin1(request.method));
    echo.insert(QStringLiteral("path"), QString::fromLatin1(request.path));
    echo.insert(QStringLiteral("headers"), headers);
    echo.insert(QStringLiteral("body"), QString::fromUtf8(request.body));
    return QJsonDocument(echo).toJson(QJsonDocument::Compact);
}

}  // namespace

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

// Sockets have no parent, so the server deletes the ones still open; disconnecting from this first
// keeps abort() from reaching the lambdas connected in onNewConnection during teardown.
TestHttpServer::~TestHttpServer() {
    for (QTcpSocket* socket : buffers_.keys()) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool TestHttpServer::start() {
    // Port 0 lets the system pick a free port, which port() reads back after listening.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void TestHttpServer::route(const QByteArray& path, ScriptedResponse response) {
    routes_.insert(path, std::move(response));
}

void TestHttpServer::onNewConnection() {
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(nullptr);
        buffers_.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The buffer entry goes first so openConnections() drops at once; deleteLater waits until
        // the signal has returned.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    ReceivedRequest request;
    // An incomplete request waits for more bytes; at most one request is taken per readyRead.
    if (!takeRequest(buffer, request)) {
        return;
    }
    // Recorded and signalled before answering, so a waiter sees the request even on a neverAnswer
    // route.
    requests_.append(request);
    emit requestReceived();
    answer(socket, request);
}

void TestHttpServer::answer(QTcpSocket* socket, const ReceivedRequest& request) {
    const auto found = routes_.constFind(request.path);
    // The route is copied so that echo can rewrite the body without changing the stored response.
    ScriptedResponse response =
        found != routes_.cend()
            ? *found
            : ScriptedResponse{.status = 404, .contentType = "text/plain", .body = "no such path"};
    if (response.neverAnswer) {
        return;
    }
    if (response.echo) {
        response.contentType = "application/json";
        response.body = echoOf(request);
    }
    // Content-Length is the full body's size even for HEAD, whose body is dropped below.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty()) {
        head += "Location: " + response.location + "\r\n";
    }
    for (const auto& [name, value] : response.extraHeaders) {
        head += name + ": " + value + "\r\n";
    }
    head += response.keepOpen ? "\r\n" : "Connection: close\r\n\r\n";
    // The guard turns a delayed send into nothing if the client disconnected and the socket was
    // deleted meanwhile.
    QPointer<QTcpSocket> guarded(socket);
    // The answer to HEAD has the head a GET would get, and no body.
    const QByteArray body = request.method == "HEAD" ? QByteArray() : response.body;
    auto send = [guarded, keepOpen = response.keepOpen, message = head + body] {
        if (guarded) {
            guarded->write(message);
            if (!keepOpen) {
                guarded->disconnectFromHost();
            }
        }
    };
    if (response.delayMs > 0) {
        // The timer's context is this, so a pending answer is dropped when the server is destroyed
        // first.
        QTimer::singleShot(response.delayMs, this, send);
    } else {
        send();
    }
}
