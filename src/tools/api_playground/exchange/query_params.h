#pragma once

#include <QString>
#include <QStringView>

#include "tools/api_playground/record/query_param.h"

// The "Params" rows of a request and its URL's query string, kept in step:
// the enabled rows are the query, in order; a disabled row is kept in the
// rows only.

// The URL's query (between the first '?' and any '#') as enabled rows, names
// and values percent-decoded ('+' stays '+'). A pair without '=' has an empty
// value; empty pairs ("a&&b") are skipped.
QueryParams queryParamsOfUrl(QStringView url);

// The URL with its query made of the enabled rows, names and values
// percent-encoded (all but letters, digits and "-._~"; a `{{variable}}`
// stays as written, to be resolved at send time). A row with neither name
// nor value is left out; no rows, no '?'. The fragment is kept.
QString urlWithQueryParams(QStringView url, const QueryParams& rows);

// The rows after the user edited the URL: the enabled rows become the URL's
// pairs, in order, and each disabled row keeps its place.
QueryParams queryParamsAfterUrlEdit(const QueryParams& rows, QStringView url);

// One name or value as it goes into a query.
QString encodeQueryComponent(QStringView text);
