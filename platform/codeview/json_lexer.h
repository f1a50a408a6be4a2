#pragma once

#include "codeview/lexer.h"

namespace codeview {

// JSON: member names ("attr"), strings, numbers, true/false/null ("literal").
// Comments (// and /* */) are not JSON but are shown as comments, so that a
// sample pasted with them still reads well; a block comment may span lines.
// A string ends at its line's end even when unterminated, since JSON strings
// cannot hold a raw line break. Across the pieces of a long line strings and
// comments stay open; a string split so is a member name only in the piece
// where it closes.
class JsonLexer final : public Lexer {
  public:
    int lexLine(QStringView line, int state, std::vector<Token>& out) const override;
    int lexPiece(QStringView piece, int state, bool goesOn, std::vector<Token>& out) const override;

    // The state at the start of a piece that continues a string, right
    // after the backslash of an escape or not.
    static int openStringState(bool afterBackslash);
};

}  // namespace codeview
