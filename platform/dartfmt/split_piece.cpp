/*
 * Formats two parts in two states. In state 0 they stay on one line, joined by a space. In state 1
 * the second part starts a new line, indented further when an indent is set. A note set for
 * splitting is marked in state 1 only.
 */
#include "split_piece.h"

#include "code_writer.h"

namespace dartfmt {

void SplitPiece::format(CodeWriter& writer, int state) const {
    // The rule is pushed around the first part only and only when unsplit, so the second part is
    // never under it.
    if (state == 0 && firstSplitsAlone_)
        writer.pushNewlineRule(false, this);
    writer.format(first_);
    if (state == 0 && firstSplitsAlone_)
        writer.popNewlineRule();
    if (state == 0) {
        writer.space();
        writer.format(second_);
        return;
    }
    // Marked before the newline, so every layout that splits here carries the note.
    if (unknownWhenSplit_)
        writer.markUnknown(unknownWhenSplit_);
    if (indentWhenSplit_ > 0)
        writer.pushIndent(indentWhenSplit_);
    writer.newline();
    writer.format(second_);
    if (indentWhenSplit_ > 0)
        writer.popIndent();
}

void SplitPiece::children(std::vector<Piece*>& out) const {
    out.push_back(first_);
    out.push_back(second_);
}

}  // namespace dartfmt
