#pragma once

#include <cstdint>
#include <optional>

#include <QSet>
#include <QString>
#include <QStringList>

#include "tools/api_playground/exchange/variable_text.h"
#include "tools/api_playground/record/environment.h"
#include "tools/api_playground/record/request_auth.h"
#include "tools/api_playground/record/request_header.h"

// The variables a send sees: the globals, with the active environment's
// over them, and which of those are secret.
struct ActiveVariables {
    VariableValues values;
    QSet<QString> secrets;
};

// `active` may name no environment or one that is gone: the globals alone.
ActiveVariables activeVariables(const Environments& environments,
                                std::optional<std::int64_t> active);

// The URL with every `{{name}}` that has a value replaced by it, as
// resolveVariables() does, but for a reference in the query (after the
// URL's first '?' and before its '#', as written): its value goes in
// percent-encoded as a params row's text is, so that a value holding '&',
// '=', '#' or blanks stays one value of the one pair. Elsewhere a value goes
// in as it is (it may be a whole base URL, with a query of its own).
ResolvedText resolveUrlVariables(QStringView url, const VariableValues& values);

// A request's texts as a send uses them, every `{{name}}` replaced.
struct ResolvedRequest {
    QString url;
    RequestHeaders headers;
    QString body;
    RequestAuth auth;
    // Names without a value, each once, in the order URL, headers, body,
    // auth.
    QStringList missing;
};

// Puts the values into the URL (by resolveUrlVariables), the names and
// values of the enabled header rows (disabled rows are not sent and stay as
// written), the body and the fields of the auth's kind (the other kinds'
// fields are not sent and stay as written). Pass an empty body for a method
// that sends none, so that its variables are not asked for.
ResolvedRequest resolveRequest(const QString& url, const RequestHeaders& headers,
                               const QString& body, const VariableValues& values,
                               const RequestAuth& auth = {});
