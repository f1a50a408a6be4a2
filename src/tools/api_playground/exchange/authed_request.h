#pragma once

#include <QString>

#include "tools/api_playground/record/request_auth.h"
#include "tools/api_playground/record/request_header.h"

// A send's URL and header rows with its "Auth" setting added.
struct AuthedRequest {
    QString url;
    RequestHeaders headers;
    // The enabled header row that the auth's header gave way to; empty when
    // none did.
    QString replacedBy;
};

// The send's URL and header rows with the auth added: "Authorization:
// Bearer <token>", "Authorization: Basic <base64 of user:password in
// UTF-8>", or the API key as a header or as a query parameter (appended,
// percent-encoded, before any fragment). An enabled header row of the same
// name (in any case) wins over the auth's header, and is named. Nothing is
// added for `none` or for an API key without a name.
AuthedRequest withAuth(const RequestAuth& auth, QString url, RequestHeaders headers);
