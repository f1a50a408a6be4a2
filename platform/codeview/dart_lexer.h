#pragma once

#include "codeview/lexer.h"

namespace codeview {

// Dart: keywords, built-in types and functions, literals, numbers, strings
// with their interpolations ("subst"), comments (nested block comments and
// multi-line strings carry over to the next lines), annotations ("meta"),
// upper-camel type names ("type"), and the names and parameters of
// declarations ("title", "params").
//
// Declarations are recognised without parsing: a name followed by "(" is a
// declaration when it stands at the top level or directly in a class body,
// after a type (a method or function) or at the start of a member (a
// constructor, also Name.named). For that the lexer tracks brace and bracket
// depth, which braces open class bodies, and whether a statement is under
// way, across lines in its state number.
class DartLexer final : public Lexer {
  public:
    int lexLine(QStringView line, int state, std::vector<Token>& out) const override;
};

}  // namespace codeview
