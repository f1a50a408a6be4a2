#include "tools/api_playground/exchange/dart_request_code.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "common/dart_string_literal.h"
#include "dartfmt/dart_formatter.h"
#include "tools/api_playground/http/sendable_headers.h"

namespace {

std::string literal(const QString& text) {
    return common::dartSingleQuoted(text.toStdString());
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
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

// A Dart identifier for a variable name: lowerCamelCase over its letters
// and digits, kept apart from the program's own names and from each other.
std::string identifierFor(const QString& name, const std::set<std::string>& taken) {
    std::string id;
    bool upper = false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F) {
            upper = !id.empty();
            continue;
        }
        const char ascii = static_cast<char>(c.unicode());
        id += upper ? static_cast<char>(std::toupper(ascii)) : ascii;
        upper = false;
    }
    if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0]))) {
        id = "secret" + id;
    }
    static const std::set<std::string> reserved = {
        "http",  "utf8",  "response", "request", "sendRequest", "print",   "main",
        "const", "final", "var",      "if",      "else",        "for",     "while",
        "do",    "in",    "is",       "new",     "null",        "true",    "false",
        "this",  "super", "return",   "class",   "enum",        "default", "switch"};
    std::string unique = id;
    for (int n = 2; reserved.count(unique) || taken.count(unique); ++n) {
        unique = id + std::to_string(n);
    }
    return unique;
}

// Declares a constant per secret used in `sending`, and puts it where its
// placeholder stands: alone in a literal as the constant, inside one joined
// to the text around it. Returns the declarations.
std::string readSecrets(std::string& sending, const QStringList& secretNames) {
    std::string declarations;
    std::string example;  // the first secret used
    std::set<std::string> taken;
    for (qsizetype i = 0; i < secretNames.size(); ++i) {
        const std::string placeholder = DartRequestCode::secretPlaceholder(i).toStdString();
        const std::string encoded = DartRequestCode::encodedSecretPlaceholder(i).toStdString();
        if (sending.find(placeholder) == std::string::npos &&
            sending.find(encoded) == std::string::npos) {
            continue;
        }
        const std::string id = identifierFor(secretNames[i], taken);
        taken.insert(id);
        if (example.empty()) {
            example = secretNames[i].toStdString();
        }
        declarations +=
            "const " + id + " = String.fromEnvironment(" + literal(secretNames[i]) + ");\n";
        // Joined with +, not interpolated: the formatter reads no `${`.
        replaceAll(sending, placeholder, "' + " + id + " + '");
        replaceAll(sending, encoded, "' + Uri.encodeComponent(" + id + ") + '");
    }
    if (declarations.empty()) {
        return {};
    }
    // The empty literals that a secret at either end of a text leaves.
    replaceAll(sending, "'' + ", "");
    replaceAll(sending, " + ''", "");
    return "// Secrets are not written here: pass each one when you run the app,\n"
           "// e.g. flutter run --dart-define=" +
           example + "=...\n" + declarations + "\n";
}

// Private-use characters around what basicAuthValue() encodes at run time.
constexpr char16_t kBasicOpen = 0xE002;
constexpr char16_t kBasicClose = 0xE003;

// A header value as a Dart expression; `convert` is set when it needs
// dart:convert.
std::string headerValue(const QString& value, bool* convert) {
    if (value.size() >= 2 && value.front() == QChar(kBasicOpen) &&
        value.back() == QChar(kBasicClose)) {
        *convert = true;
        return "'Basic ' + base64Encode(utf8.encode(" + literal(value.sliced(1, value.size() - 2)) +
               "))";
    }
    return literal(value);
}

}  // namespace

QString DartRequestCode::secretPlaceholder(qsizetype index) {
    return QChar(0xE000) + QString::number(index) + QChar(0xE001);
}

QString DartRequestCode::encodedSecretPlaceholder(qsizetype index) {
    return QChar(0xE004) + QString::number(index) + QChar(0xE005);
}

QString DartRequestCode::basicAuthValue(const QString& user, const QString& password) {
    return QChar(kBasicOpen) + user + u':' + password + QChar(kBasicClose);
}

QString DartRequestCode::write(RequestType method, const QString& url,
                               const RequestHeaders& headers, const QString& body) {
    return write(method, url, headers, body, {});
}

QString DartRequestCode::write(RequestType method, const QString& url,
                               const RequestHeaders& headers, const QString& body,
                               const QStringList& secretNames) {
    RequestHeaders sent = SendableHeaders::merged(headers);
    // As a send does: a body goes as JSON unless a row names its type.
    const bool withBody = carriesBody(method) && !body.isEmpty();
    const bool typeNamed = std::any_of(sent.begin(), sent.end(), [](const RequestHeader& header) {
        return header.name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0;
    });
    if (withBody && !typeNamed) {
        sent.prepend({QStringLiteral("Content-Type"), QStringLiteral("application/json"), true});
    }
    bool convert = withBody;
    std::string headerMap;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        headerMap += (i == 0 ? "" : ", ") + literal(sent[i].name) + ": " +
                     headerValue(sent[i].value, &convert);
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

    const std::string secrets = readSecrets(sending, secretNames);
    const std::string source = std::string(convert ? "import 'dart:convert';\n\n" : "") +
                               "import 'package:http/http.dart' as http;\n\n" + secrets +
                               "Future<void> sendRequest() async {\n" + sending +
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
