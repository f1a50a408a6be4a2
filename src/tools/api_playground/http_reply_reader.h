#pragma once

#include "tools/api_playground/http_response.h"

class QNetworkReply;

// Turns a finished reply into the response it delivered, or throws
// HttpFailure: no response at all (transport), a status outside 200 to 299,
// or a JSON content type (application/json or any +json type) whose body
// does not decode. Any other body is text, decoded by the charset the
// response names (UTF-8 when it names none or one we do not know).
// Whenever a status arrived, the response or the failure carries its
// details, with `elapsedMs` as the time the request took.
HttpResponse readFinishedReply(QNetworkReply& reply, qint64 elapsedMs = 0);
