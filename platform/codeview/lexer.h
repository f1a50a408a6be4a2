#pragma once

#include <QStringView>
#include <memory>
#include <vector>

#include "codeview/token.h"

namespace codeview {

enum class Grammar { Json, Dart };

// Splits source text into classified tokens one line at a time, so that a
// syntax highlighter can restart at any line. What a line leaves open (a
// block comment, a multi-line string, ...) is carried to the next line in a
// non-negative state number; 0 is the state at the start of a text.
class Lexer {
  public:
    virtual ~Lexer() = default;

    // Appends the tokens of `line` (without its line break) to `out`, with
    // positions relative to the line, and returns the state after the line.
    virtual int lexLine(QStringView line, int state, std::vector<Token>& out) const = 0;

    // Like lexLine() for a piece of a line shown in several pieces: when
    // `goesOn`, the line continues after `piece`, so what is open at its end
    // (a string, a comment) stays open into the next piece. Lexers without
    // such states lex each piece as a line.
    virtual int lexPiece(QStringView piece, int state, bool goesOn, std::vector<Token>& out) const {
        (void)goesOn;
        return lexLine(piece, state, out);
    }
};

std::unique_ptr<Lexer> makeLexer(Grammar grammar);

// Lexes a whole text line by line; token positions are relative to the text.
std::vector<Token> lexText(const Lexer& lexer, QStringView text);

}  // namespace codeview
