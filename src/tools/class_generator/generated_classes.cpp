/*
 * Runs one Dart generation and records, in order, everything the generator writes to the console
 * as runs per stream, so that print() can replay them later on the thread that shows the result.
 * generate() sends the generator's line console to standard-output runs and its message console to
 * standard-error runs through append(), then appends the text itself last with a closing newline.
 */
#include "tools/class_generator/generated_classes.h"

#include <cstdio>
#include <exception>

#include "common/debug_print.h"
#include "generator/dart_code_generator.h"

GeneratedClasses GeneratedClasses::generate(const QString& rootName, const QString& json,
                                            const generator::GeneratorOptions& options) {
    GeneratedClasses generated;
    generator::DartCodeGenerator generator(rootName.toStdString());
    generator.setOptions(options);
    generator.setConsole(
        [&generated](std::string_view line) {
            generated.append(false, line);
            generated.append(false, "\n");
        },
        [&generated](std::string_view message) { generated.append(true, message); });
    // An exception thrown by the generator replaces the text with one comment line holding its
    // message, so the view and the console show it like any other result.
    try {
        generated.text_ = QString::fromStdString(generator.generate(json.toStdString()));
    } catch (const std::exception& e) {
        generated.text_ = QStringLiteral("// Could not generate the classes: ") +
                          QString::fromUtf8(e.what()) + u'\n';
    }
    // The text goes to the console line by line; its UTF-8 is made here, on
    // the generating thread, and not by the one that prints it.
    const QByteArray printed = generated.text_.toUtf8();
    generated.append(
        false, std::string_view(printed.constData(), static_cast<std::size_t>(printed.size())));
    generated.append(false, "\n");
    return generated;
}

void GeneratedClasses::append(bool toStandardError, std::string_view text) {
    // A new chunk starts only when the stream changes. Lines, then a message, then lines make
    // three chunks, and print() writes them in that order.
    if (console_.empty() || console_.back().toStandardError != toStandardError) {
        console_.push_back(Chunk{toStandardError, {}});
    }
    console_.back().text += text;
}

void GeneratedClasses::print() const {
    for (const Chunk& chunk : console_) {
        if (chunk.toStandardError) {
            // Each standard-error run is flushed at once, before the next chunk is written.
            std::fwrite(chunk.text.data(), 1, chunk.text.size(), stderr);
            std::fflush(stderr);
        } else {
            common::debugPrintLines(chunk.text);
        }
    }
}
