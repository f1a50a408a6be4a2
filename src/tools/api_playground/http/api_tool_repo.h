#pragma once

#include <QNetworkAccessManager>
#include <QString>

#include <qcoro/qcorotask.h>

#include "tools/api_playground/http/http_response.h"
#include "tools/api_playground/http/send_handle.h"
#include "tools/api_playground/record/request_header.h"
#include "tools/api_playground/record/request_type.h"

// The playground's HTTP client: one QNetworkAccessManager with its default
// settings (no base address, no default headers, no time limit; redirects
// followed as Qt's default policy allows, never from https to http).
//
// Only http and https URLs are requested: the manager would also read file:,
// qrc: and data: URLs, which would turn the URL field into a way to read
// local files.
class ApiToolRepo {
  public:
    // Bodies beyond this size are refused (the send fails) instead of
    // exhausting memory on a server that never stops sending.
    static constexpr qint64 kMaxBodyBytes = qint64(256) << 20;
    // What Qt's HTTP/1 reader accepts of a response's header block. Past
    // either limit it drops every field and reads on as if none had come.
    static constexpr int kMaxHeaderFields = 100;
    static constexpr int kMaxHeaderFieldKb = 100;

    ApiToolRepo();
    ApiToolRepo(const ApiToolRepo&) = delete;
    ApiToolRepo& operator=(const ApiToolRepo&) = delete;
    // Requests still in flight are dropped without finishing: their sends
    // never resume.
    ~ApiToolRepo();

    // A GET of the URL as typed. Fails with HttpFailure (see readFinishedReply).
    QCoro::Task<HttpResponse> getRequest(QString url, RequestHeaders headers = {},
                                         SendHandle* handle = nullptr);

    // The request with the given method. POST, PATCH and DELETE carry `body`
    // as UTF-8, with Content-Type application/json when it is not empty.
    // `headers` go out as SendableHeaders::select leaves them (a row that
    // could break the request is dropped); a Content-Type among them
    // replaces the JSON one. With a `handle`, the request can be aborted
    // through it while in flight.
    QCoro::Task<HttpResponse> request(RequestType method, QString url, QString body,
                                      RequestHeaders headers = {}, SendHandle* handle = nullptr);

    // The client itself, for observers (its finished signal marks the
    // arrival of a response).
    QNetworkAccessManager& networkAccessManager() { return manager_; }

  private:
    QNetworkAccessManager manager_;
};
