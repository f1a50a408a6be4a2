/*
 * Lays out an if statement. An unbraced then-branch without else may stay on the "if" line in
 * state 0, with newlines forbidden across the whole statement; otherwise an unbraced branch goes
 * on an indented line of its own. After a braced branch "else" follows on the same line, and a
 * block or another "if" stays on the "else" line.
 */
#include "if_piece.h"

#include "code_writer.h"

namespace dartfmt {

void IfPiece::format(CodeWriter& writer, int state) const {
    // Only this case has two states, as stateCount gives; in every other case the state is
    // ignored.
    bool inlineThen = !thenBlock_ && !else_ && !forceSplit_ && state == 0;
    if (inlineThen)
        writer.pushNewlineRule(false, this);
    writer.write("if (");
    writer.format(condition_);
    writer.write(")");
    if (thenBlock_ || inlineThen) {
        writer.space();
        writer.format(then_);
    } else {
        // The indent is pushed before the newline because the new line takes its indentation when
        // it begins.
        writer.pushIndent(2);
        writer.newline();
        writer.format(then_);
        writer.popIndent();
    }
    if (inlineThen)
        writer.popNewlineRule();
    if (!else_)
        return;
    if (thenBlock_) {
        writer.write(" else");
    } else {
        // An unbraced then-branch ended on its own line, so "else" starts a new line at the
        // statement's indentation.
        writer.newline();
        writer.write("else");
    }
    if (elseInline_) {
        writer.space();
        writer.format(else_);
    } else {
        writer.pushIndent(2);
        writer.newline();
        writer.format(else_);
        writer.popIndent();
    }
}

void IfPiece::children(std::vector<Piece*>& out) const {
    out.push_back(condition_);
    out.push_back(then_);
    if (else_)
        out.push_back(else_);
}

}  // namespace dartfmt
