/*
 * Lays out a constructor signature and its initializer list in three states. State 0 keeps
 * everything on one line; state 1 keeps the signature on one line and puts ": " and each
 * initializer on lines of their own; state 2 lets the signature split and continues the list after
 * " : " on its last line.
 */
#include "initializer_list_piece.h"

#include "code_writer.h"

namespace dartfmt {

void InitializerListPiece::format(CodeWriter& writer, int state) const {
    if (state == 2) {
        // The parameter list must split here; unsplit it is the layout of state 1.
        size_t start = writer.mark();
        writer.format(signature_);
        if (!writer.containsNewlineSince(start))
            writer.invalidate();
        writer.write(" : ");
        // Later initializers line up under the first, at the column just past " : ".
        writer.pushIndentAt(writer.column());
    } else {
        writer.pushNewlineRule(false, this);
        writer.format(signature_);
        writer.popNewlineRule();
        if (state == 0) {
            writer.write(" : ");
            writer.pushNewlineRule(false, this);
            for (size_t i = 0; i < initializers_.size(); ++i) {
                if (i > 0)
                    writer.write(", ");
                writer.format(initializers_[i]);
            }
            writer.popNewlineRule();
            return;
        }
        // ": " goes two columns in, and initializers two further, so each following initializer
        // aligns after the ": ".
        writer.pushIndent(2);
        writer.newline();
        writer.write(": ");
        writer.pushIndent(2);
    }
    for (size_t i = 0; i < initializers_.size(); ++i) {
        if (i > 0) {
            writer.write(",");
            writer.newline();
        }
        writer.format(initializers_[i]);
    }
    // Pops the indent both split states pushed last; state 1 pushed a second one, popped next.
    writer.popIndent();
    if (state == 1)
        writer.popIndent();
}

void InitializerListPiece::children(std::vector<Piece*>& out) const {
    out.push_back(signature_);
    out.insert(out.end(), initializers_.begin(), initializers_.end());
}

}  // namespace dartfmt
