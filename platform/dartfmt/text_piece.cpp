/*
 * Writes the text with the width measured once at construction.
 */
#include "text_piece.h"

#include "code_writer.h"

namespace dartfmt {

void TextPiece::format(CodeWriter& writer, int) const {
    writer.write(text_, width_);
}

}  // namespace dartfmt
