#pragma once

#include <QString>
#include <QStringList>

#include "tools/api_playground/record/request_header.h"
#include "tools/api_playground/record/request_type.h"

// A request written as a Dart program for package:http, to paste into an
// app: an import and a `Future<void> sendRequest()` that awaits
// http.get/post/patch/delete and prints the status and body. Every text is a
// single-quoted literal escaped so that the program compiles and holds the
// exact text whatever it contains; the program is laid out by our formatter,
// so `dart format` leaves it as it is.
class DartRequestCode {
  public:
    // The program sends what a send from the playground sends: only enabled
    // headers are written, a header name given more than once (compared
    // without case) becomes one map entry whose values are joined with ", "
    // ("; " for Cookie), since package:http takes a map; a body (never with
    // GET) goes as UTF-8 bytes with Content-Type application/json unless a
    // header names the type.
    static QString write(RequestType method, const QString& url, const RequestHeaders& headers,
                         const QString& body);

    // The same, for a request whose texts hold secretPlaceholder(i) where
    // the value of the secret variable secretNames[i] belongs: the program
    // does not hold the value but reads it with
    // `const name = String.fromEnvironment('NAME')`, declared at its top
    // with a comment on passing it with --dart-define.
    static QString write(RequestType method, const QString& url, const RequestHeaders& headers,
                         const QString& body, const QStringList& secretNames);
    // Two private-use characters around the index: text no one types.
    static QString secretPlaceholder(qsizetype index);
    // Where the value of secretNames[index] belongs percent-encoded (an API
    // key in the query): the program encodes it with Uri.encodeComponent.
    static QString encodedSecretPlaceholder(qsizetype index);
    // A header value that the program computes as "Basic " and the base64
    // of `user:password` in UTF-8, instead of holding the encoded text: the
    // reader sees the user, and a secret placeholder inside stays a constant
    // read from the environment (encoded, it would be lost).
    static QString basicAuthValue(const QString& user, const QString& password);
};
