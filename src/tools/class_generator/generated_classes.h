#pragma once

#include <QString>
#include <string>
#include <vector>

#include "generator/generator_options.h"

// One generation of the Dart classes for a sample: the text for the result
// view, and what the generation has to say on the console, held back until
// the screen shows the text. Made on any thread; a generation that a newer
// one overtakes is dropped whole, and so never writes a line.
class GeneratedClasses {
  public:
    // Generates the classes for `json`, `rootName` naming the root class,
    // in the calling thread. The generator guards only the decoding of the
    // sample; anything else that stops it becomes a comment in the text
    // instead of ending the application.
    static GeneratedClasses generate(const QString& rootName, const QString& json,
                                     const generator::GeneratorOptions& options = {});

    // What the result view shows; "" for a sample that does not decode.
    const QString& text() const { return text_; }

    // Writes what the generation said, in the order it said it: its console
    // lines to standard output and its messages (the decoding message among
    // them) to standard error, then the text on standard output, one line
    // each (an empty text is one empty line).
    void print() const;

  private:
    // A run of console output that went to one stream.
    struct Chunk {
        bool toStandardError = false;
        std::string text;
    };

    void append(bool toStandardError, std::string_view text);

    QString text_;
    std::vector<Chunk> console_;
};
