/*
 * Formats its content normally and marks the layout unknown when a line break lands inside it.
 */
#include "guard_piece.h"

#include "code_writer.h"

namespace dartfmt {

void GuardPiece::format(CodeWriter& writer, int) const {
    size_t start = writer.mark();
    writer.format(content_);
    if (writer.containsNewlineSince(start))
        writer.markUnknown(unknown_);
}

}  // namespace dartfmt
