#include "tools/api_playground/dart_request_code.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dartfmt/dart_formatter.h"
#include "generator/dart_identifiers.h"

namespace {

std::string literal(const QString& text) {
    return '\'' + generator::internal::DartIdentifiers::escapeSingleQuoted(text.toStdString()) +
           '\'';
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
    return "get";
}

// The enabled rows with repeated names merged into their first occurrence.
RequestHeaders mergedHeaders(const RequestHeaders& headers) {
    RequestHeaders merged;
    for (const RequestHeader& header : headers) {
        if (!header.enabled) {
            continue;
        }
        auto same = std::find_if(merged.begin(), merged.end(), [&](const RequestHeader& m) {
            return m.name.compare(header.name, Qt::CaseInsensitive) == 0;
        });
        if (same == merged.end()) {
            merged << header;
            continue;
        }
        const bool cookie = header.name.compare(QLatin1String("Cookie"), Qt::CaseInsensitive) == 0;
        same->value += (cookie ? QLatin1String("; ") : QLatin1String(", ")) + header.value;
    }
    return merged;
}

}  // namespace

QString DartRequestCode::write(RequestType method, const QString& url,
                               const RequestHeaders& headers, const QString& body) {
    std::string call =
        "await http." + std::string(functionName(method)) + "(Uri.parse(" + literal(url) + ")";
    const RequestHeaders merged = mergedHeaders(headers);
    if (!merged.isEmpty()) {
        call += ", headers: {";
        for (qsizetype i = 0; i < merged.size(); ++i) {
            call +=
                (i == 0 ? "" : ", ") + literal(merged[i].name) + ": " + literal(merged[i].value);
        }
        call += "}";
    }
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
