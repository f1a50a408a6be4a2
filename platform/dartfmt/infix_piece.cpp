/*
 * Writes a run of operators of one precedence either on one line, with newlines forbidden inside
 * the operands, or with a line break at every operator. Ordinary operators end their line; type
 * tests put the operator at the start of the next line.
 */
#include "infix_piece.h"

#include "code_writer.h"

namespace dartfmt {

void InfixPiece::format(CodeWriter& writer, int state) const {
    if (state == 0) {
        writer.pushNewlineRule(false, this);
        writer.format(operands_[0]);
        for (size_t i = 0; i < operators_.size(); ++i) {
            // Each operator i sits between operands i and i + 1, so there is one operand more than
            // operators.
            writer.write(" " + operators_[i] + " ");
            writer.format(operands_[i + 1]);
        }
        writer.popNewlineRule();
        return;
    }
    // Type tests indent in every case; other operators only when built to indent and not collapsed
    // by a parent.
    bool indent = typeTest_ || (indent_ && !writer.isCollapsed(this));
    if (indent)
        writer.pushIndent(4);
    writer.format(operands_[0]);
    for (size_t i = 0; i < operators_.size(); ++i) {
        if (typeTest_) {
            writer.newline();
            writer.write(operators_[i] + " ");
        } else {
            // E.g. "a + b - c" split writes "a +", then "b -" and "c" on lines indented by four.
            writer.write(" " + operators_[i]);
            writer.newline();
        }
        writer.format(operands_[i + 1]);
    }
    if (indent)
        writer.popIndent();
}

void InfixPiece::children(std::vector<Piece*>& out) const {
    out.insert(out.end(), operands_.begin(), operands_.end());
}

}  // namespace dartfmt
