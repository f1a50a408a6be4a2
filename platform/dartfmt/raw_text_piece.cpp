/*
 * Writes the stored text unchanged and ignores the int argument.
 */
#include "raw_text_piece.h"

#include "code_writer.h"

namespace dartfmt {

void RawTextPiece::format(CodeWriter& writer, int) const {
    writer.writeRaw(text_);
}

}  // namespace dartfmt
