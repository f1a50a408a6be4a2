/*
 * Runs one generation. A fresh Console is made, the JSON is decoded with the affix callback and
 * the dates option, the root is wrapped in a JsonDef, the library text is written, and that text
 * goes to the Dart formatter unless formatting is turned off. generate and generateRaw each pick
 * one field of run's Result. Decoding and formatting failures set the status and message and write
 * one message to the error sink.
 */
#include "generator/dart_code_generator.h"

#include <memory>

#include "dartfmt/dart_formatter.h"
#include "generator/console.h"
#include "generator/json_decoder.h"
#include "generator/json_def.h"
#include "generator/library_writer.h"

namespace generator {

using internal::Console;
using internal::JsonDecoder;
using internal::JsonDef;
using internal::LibraryWriter;
using internal::NameAffix;

DartCodeGenerator::DartCodeGenerator(std::string rootClassName,
                                     std::optional<std::string> classPrefix,
                                     std::optional<std::string> classSuffix)
    : rootClassName_(std::move(rootClassName)),
      classPrefix_(std::move(classPrefix)),
      classSuffix_(std::move(classSuffix)) {}

void DartCodeGenerator::setConsole(LineSink lines, ErrorSink errors) {
    lines_ = std::move(lines);
    errors_ = std::move(errors);
}

std::string DartCodeGenerator::generate(std::string_view json) const {
    return run(json).text;
}

std::string DartCodeGenerator::generateRaw(std::string_view json) const {
    return run(json, false).raw;
}

DartCodeGenerator::Result DartCodeGenerator::run(std::string_view json, bool format) const {
    // A new Console on each run resets the line cap and its notice for every generation, which
    // lets run stay const.
    Console console(lines_, errors_);
    Result result;

    // The callback ignores the name it is given: every class but the root gets the same affixes.
    auto nameAffix = std::make_shared<const NameAffix>(
        [prefix = classPrefix_.value_or(""), suffix = classSuffix_.value_or("")](
            const std::string&, bool wantPrefix) -> std::optional<std::string> {
            return wantPrefix ? prefix : suffix;
        });

    JsonDecoder::Result decoded =
        JsonDecoder::decode(json, nameAffix, JsonDecoder::kMaxNesting, true, options_.dates);
    // A sample that does not decode returns before any writing, so both text and raw stay empty.
    if (!decoded.root) {
        result.status = Result::Status::InvalidJson;
        result.message = decoded.error;
        console.error("json資料格式化錯誤\n" + decoded.error + "\n");
        return result;
    }

    const JsonDef document(nameAffix, std::move(decoded.root), rootClassName_);
    result.raw = LibraryWriter(document, console, options_).write();
    // Without formatting, text and raw hold the same unformatted library.
    if (!format) {
        result.text = result.raw;
        return result;
    }

    const dartfmt::FormatResult formatted = dartfmt::formatCompilationUnit(result.raw, {80, 0});
    if (formatted.ok) {
        result.text = formatted.text;
        return result;
    }
    // A formatter failure still returns usable output: the raw text under a comment line that
    // carries the formatter's message.
    result.status = Result::Status::FormatRefused;
    result.message = formatted.error.toString();
    result.text = "// Could not format: " + result.message + "\n" + result.raw;
    console.error("Could not format: " + result.message + "\n");
    return result;
}

}  // namespace generator
