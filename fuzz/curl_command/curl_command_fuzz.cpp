// libFuzzer target over a pasted curl command (any bytes, read as UTF-8) on its way through the
// playground: parsed, its headers checked for sending, and the request copied as Dart.
//
// Checked, besides crashes, leaks and undefined behaviour:
// - a refused command, and each refused header row, comes with a reason;
// - an accepted command has a URL;
// - no header that would go out has a CR, LF or NUL in its name or value, or a name that is
//   empty or starts or ends with a blank;
// - the Dart code for an accepted command is accepted by our formatter and is its fixed point
//   (Copy as Dart falls back to the unformatted program when the formatter refuses it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <QString>
#include <QStringList>

#include "dartfmt/dart_formatter.h"
#include "tools/api_playground/exchange/curl_command.h"
#include "tools/api_playground/exchange/dart_request_code.h"
#include "tools/api_playground/http/sendable_headers.h"
#include "tools/api_playground/record/request_type.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool breaksTheLine(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The method a request tab takes from the command, as the paste chooses it: one of the four
// by name in any case, else GET without a body and POST with one.
RequestType tabMethod(const CurlCommand& command) {
    for (const RequestType type : kRequestTypes) {
        if (command.method.compare(requestTypeText(type), Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    return command.body.isEmpty() ? RequestType::get : RequestType::post;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<CurlCommand> command = CurlCommand::parse(line, &error);
    if (!command) {
        require(!error.isEmpty());
        return 0;
    }
    require(!command->url.isEmpty());

    QStringList refused;
    const RequestHeaders sent = SendableHeaders::select(command->headers, &refused);
    for (const QString& why : refused) {
        require(!why.isEmpty());
    }
    qsizetype refusable = 0;  // rows that select() looks at and refuses
    for (const RequestHeader& row : command->headers) {
        const bool named = !std::all_of(row.name.begin(), row.name.end(), isBlank);
        refusable += row.enabled && named && !SendableHeaders::refusal(row).isEmpty() ? 1 : 0;
    }
    require(refusable == refused.size());
    for (const RequestHeader& header : sent) {
        require(header.enabled && !header.name.isEmpty());
        require(!isBlank(header.name.front()) && !isBlank(header.name.back()));
        require(!breaksTheLine(header.name) && !breaksTheLine(header.value));
        require(SendableHeaders::refusal(header).isEmpty());
    }

    const QString code =
        DartRequestCode::write(tabMethod(*command), command->url, sent, command->body);
    const std::string source = code.toStdString();
    const dartfmt::FormatResult again = dartfmt::formatCompilationUnit(source);
    require(again.ok && again.text == source);
    return 0;
}
