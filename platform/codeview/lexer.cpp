/*
 * Picks a lexer per grammar and lexes whole texts, passing each line's end state into the next
 * line.
 */
#include "codeview/lexer.h"

#include "codeview/dart_lexer.h"
#include "codeview/json_lexer.h"

namespace codeview {

std::unique_ptr<Lexer> makeLexer(Grammar grammar) {
    switch (grammar) {
        case Grammar::Json:
            return std::make_unique<JsonLexer>();
        case Grammar::Dart:
            return std::make_unique<DartLexer>();
    }
    // Reached only for a value outside the listed cases; JSON is the fallback.
    return std::make_unique<JsonLexer>();
}

std::vector<Token> lexText(const Lexer& lexer, QStringView text) {
    std::vector<Token> tokens;
    std::vector<Token> lineTokens;
    int state = 0;
    qsizetype lineStart = 0;
    // The <= lexes a final empty line, e.g. "a\n" (size 2) lexes "a", then an empty line at 2.
    while (lineStart <= text.size()) {
        qsizetype end = text.indexOf(u'\n', lineStart);
        if (end < 0) {
            end = text.size();
        }
        lineTokens.clear();
        state = lexer.lexLine(text.mid(lineStart, end - lineStart), state, lineTokens);
        // Line-relative tokens are shifted by the line's offset in the text.
        for (Token t : lineTokens) {
            t.start += static_cast<int>(lineStart);
            tokens.push_back(t);
        }
        lineStart = end + 1;
    }
    return tokens;
}

}  // namespace codeview
