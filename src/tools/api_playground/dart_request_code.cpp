/*
 * Writes a short Dart program that sends the request with package:http and prints the status code
 * and body, then lays it out with the Dart formatter. When the formatter refuses the text, it is
 * logged to stderr and the unformatted source is returned.
 */
#include "tools/api_playground/dart_request_code.h"

#include <cstdio>
#include <string>

#include "common/dart_string_literal.h"
#include "dartfmt/dart_formatter.h"
#include "tools/api_playground/sendable_headers.h"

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
    }
    // Reached only for a value outside the four cases, which then falls back to get.
    return "get";
}

}  // namespace

QString DartRequestCode::write(RequestType method, const QString& url,
                               const RequestHeaders& headers, const QString& body) {
    std::string call =
        "await http." + std::string(functionName(method)) + "(Uri.parse(" + literal(url) + ")";
    // The merged rows become a headers map such as {'Accept': 'x', 'A': 'b'}; an empty list leaves
    // the argument out.
    const RequestHeaders merged = SendableHeaders::merged(headers);
    if (!merged.isEmpty()) {
        call += ", headers: {";
        for (qsizetype i = 0; i < merged.size(); ++i) {
            call +=
                (i == 0 ? "" : ", ") + literal(merged[i].name) + ": " + literal(merged[i].value);
        }
        call += "}";
    }
    // Every method except GET gets a body argument, even when the body is empty.
    if (method != RequestType::get) {
        call += ", body: " + literal(body);
    }
    call += ")";

    const std::string source =
        "import 'package:http/http.dart' as http;\n\n"
        "Future<void> sendRequest() async {\n"
        "final response = " +
        call +
        ";\n"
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
