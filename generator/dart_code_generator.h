#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "generator/generator_options.h"

// The class generator's public face: JSON sample in, Dart data classes out. Behind it, in
// generator::internal, one file per stage:
//   decoding     json_decoder        JSON text to the raw tree of ValueDef nodes (value_def,
//                                    member_map, class_type)
//   summarizing  summarizer          merges of list elements, settling "Null"; element_fold does
//                                    it while decoding; json_def holds the summarized tree
//   collecting   class_collection    the distinct object structures, searched through
//                                    collection_index over structure_hashes; ios_trace keeps the
//                                    "ios" console trace that every lookup replays
//   naming       class_naming        class and field names (string_extension, dart_identifiers)
//   emission     library_writer      the whole text in the style the options ask for:
//                                    class_code_emitter (plain classes from fixed templates, and
//                                    the member queries every style uses), value_methods
//                                    (copyWith, ==, hashCode, toString), json_serializable_emitter,
//                                    freezed_emitter
// console routes and caps the console lines of one generation.
namespace generator {

class DartCodeGenerator {
  public:
    // Receives one console line, without its newline.
    using LineSink = std::function<void(std::string_view)>;
    // Receives error text exactly as it is to be written (newlines included).
    using ErrorSink = std::function<void(std::string_view)>;

    struct Result {
        enum class Status {
            Ok,             // `text` is the formatted code (empty for a scalar document)
            InvalidJson,    // the sample did not decode; `text` is empty
            FormatRefused,  // `text` is the raw text under a "// Could not format" line
        };
        Status status = Status::Ok;
        std::string text;     // what generate returns
        std::string raw;      // the text before formatting
        std::string message;  // the decoder's or the formatter's complaint
    };

    explicit DartCodeGenerator(std::string rootClassName,
                               std::optional<std::string> classPrefix = std::nullopt,
                               std::optional<std::string> classSuffix = std::nullopt);

    // Console lines go to standard output and error text to standard error unless redirected.
    // A generation stops printing console lines after a generous number of them (hostile input
    // could otherwise ask for billions) and says so once on the error sink.
    void setConsole(LineSink lines, ErrorSink errors = nullptr);

    // What the classes offer beyond the plain shape; all off by default.
    void setOptions(GeneratorOptions options) { options_ = std::move(options); }
    const GeneratorOptions& options() const { return options_; }

    // The formatted code for a JSON sample; "" when the sample is not JSON (the decoding message
    // then goes to the error sink).
    std::string generate(std::string_view json) const;

    // The text handed to the formatter, with the same console lines and messages as generate.
    std::string generateRaw(std::string_view json) const;

    // Everything one generation yields. `format` false stops before the formatter.
    Result run(std::string_view json, bool format = true) const;

    const std::string& rootClassName() const { return rootClassName_; }

  private:
    std::string rootClassName_;
    std::optional<std::string> classPrefix_;
    std::optional<std::string> classSuffix_;
    LineSink lines_;
    ErrorSink errors_;
    GeneratorOptions options_;
};

}  // namespace generator
