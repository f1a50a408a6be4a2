#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// One scripted answer of TestHttpServer.
struct ScriptedResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body{};
    // Milliseconds to wait before the answer is sent.
    int delayMs = 0;
    // Keep the connection open and never answer.
    bool neverAnswer = false;
    // Sent as the Location header (for 3xx answers).
    QByteArray location{};
    // Answer with a JSON object describing the request instead of `body`:
    // {"method": ..., "path": ..., "headers": {lower-case name: value}, "body": ...}.
    bool echo = false;
    // Sent after the usual header fields, as they are.
    QList<QPair<QByteArray, QByteArray>> extraHeaders{};
    // Leave the connection open after the answer, as a keep-alive server
    // does; the client must end the exchange by what it read.
    bool keepOpen = false;
};

// What the server received for one request.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body{};
};

// A minimal HTTP/1.1 server on 127.0.0.1 with an ephemeral port, answering
// each path with its scripted response (404 for paths without one). Every
// answer closes its connection. Runs on the thread's event loop.
class TestHttpServer : public QObject {
    Q_OBJECT

  public:
    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    // Listens on 127.0.0.1 on a free port; false when that failed.
    bool start();
    quint16 port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QString& path) const;

    void route(const QByteArray& path, ScriptedResponse response);

    const QList<ReceivedRequest>& requests() const { return requests_; }
    // Connections accepted and not closed yet.
    int openConnections() const { return static_cast<int>(buffers_.size()); }

  signals:
    void requestReceived();

  private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const ReceivedRequest& request);

    QTcpServer server_;
    QHash<QByteArray, ScriptedResponse> routes_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<ReceivedRequest> requests_;
};
