/*
 * Writes each item in order through the writer, ignoring the state, and lists the items as its
 * children.
 */
#include "sequence_piece.h"

#include "code_writer.h"

namespace dartfmt {

void SequencePiece::format(CodeWriter& writer, int) const {
    for (const Piece* item : items_)
        writer.format(item);
}

void SequencePiece::children(std::vector<Piece*>& out) const {
    out.insert(out.end(), items_.begin(), items_.end());
}

}  // namespace dartfmt
