#include "tools/api_playground/exchange/dart_request_code.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/dart_string_literal.h"
#include "dartfmt/dart_formatter.h"
#include "tools/api_playground/http/sendable_headers.h"

namespace {

std::string literal(const QString& text) {
    return common::dartSingleQuoted(text.toStdString());
}

const char* functionName(RequestType method) {
    switch (method) {
        case RequestType::get:
            return "get";
        case RequestType::post:
            return "post";
        case RequestType::patch:
            return "patch";
        case RequestType::delete_:
            return "delete";
        case RequestType::put:
            return "put";
        case RequestType::head:
            return "head";
        case RequestType::options:
            break;  // package:http has no function for it: see write()
    }
    return "get";
}

}  // namespace

QString DartRequestCode::write(RequestType method, const QString& url,
                               const RequestHeaders& headers, const QString& body) {
    RequestHeaders sent = SendableHeaders::merged(headers);
    // As a send does: a body goes as JSON unless a row names its type.
    const bool withBody = carriesBody(method) && !body.isEmpty();
    const bool typeNamed = std::any_of(sent.begin(), sent.end(), [](const RequestHeader& header) {
        return header.name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0;
    });
    if (withBody && !typeNamed) {
        sent.prepend({QStringLiteral("Content-Type"), QStringLiteral("application/json"), true});
    }
    std::string headerMap;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        headerMap += (i == 0 ? "" : ", ") + literal(sent[i].name) + ": " + literal(sent[i].value);
    }
    headerMap = "{" + headerMap + "}";
    std::string sending;
    if (method == RequestType::options) {
        // A request of its own, sent and read back into a Response.
        sending = "final request = http.Request('OPTIONS', Uri.parse(" + literal(url) + "));\n";
        if (!sent.isEmpty()) {
            sending += "request.headers.addAll(" + headerMap + ");\n";
        }
        sending += "final response = await http.Response.fromStream(await request.send());\n";
    } else {
        std::string call =
            "await http." + std::string(functionName(method)) + "(Uri.parse(" + literal(url) + ")";
        if (!sent.isEmpty()) {
            call += ", headers: " + headerMap;
        }
        // As bytes: given a String, package:http would add "; charset=utf-8"
        // to the content type, or send text/plain when none is named.
        if (withBody) {
            call += ", body: utf8.encode(" + literal(body) + ")";
        }
        sending = "final response = " + call + ");\n";
    }

    const std::string source = std::string(withBody ? "import 'dart:convert';\n\n" : "") +
                               "import 'package:http/http.dart' as http;\n\n"
                               "Future<void> sendRequest() async {\n" +
                               sending +
                               "print(response.statusCode);\n"
                               "print(response.body);\n"
                               "}\n";
    const dartfmt::FormatResult formatted = dartfmt::formatCompilationUnit(source);
    if (!formatted.ok) {
        // Still valid Dart, only not laid out; the formatter covers what is written here.
        std::fprintf(stderr, "DartRequestCode: the formatter refused the request code (%s)\n",
                     formatted.error.toString().c_str());
        std::fflush(stderr);
        return QString::fromStdString(source);
    }
    return QString::fromStdString(formatted.text);
}
