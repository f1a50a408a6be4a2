#pragma once

#include "tools/api_playground/http/finished_reply.h"
#include "tools/api_playground/http/http_response.h"

class QNetworkReply;

// The status, headers and body of a finished reply, and its error if it
// failed, with `elapsedMs` as the time the request took.
FinishedReply takeFinishedReply(QNetworkReply& reply, qint64 elapsedMs = 0);

// The response a finished reply delivered, or throws HttpFailure: no
// response at all (transport), a status outside 200 to 299, or a JSON
// content type (application/json or any +json type) whose body does not
// decode. Any other body is text, decoded by the charset the response names
// (UTF-8 when it names none or one we do not know). Whenever a status
// arrived, the response or the failure carries its details. Runs on any
// thread.
HttpResponse decodeFinishedReply(FinishedReply reply);

// Both of the above in one.
HttpResponse readFinishedReply(QNetworkReply& reply, qint64 elapsedMs = 0);
