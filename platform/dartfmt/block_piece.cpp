/*
 * Writes each item on its own line, with a blank line where the item asks for one; top-level
 * blocks get no braces or indent, and an empty block closes on the same line unless forced to
 * split.
 */
#include "block_piece.h"

#include "code_writer.h"

namespace dartfmt {

void BlockPiece::format(CodeWriter& writer, int) const {
    if (topLevel_) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i > 0)
                writer.newline(items_[i].blankLineBefore);
            writer.formatSeparately(items_[i].piece);
        }
        return;
    }
    writer.write(open_);
    if (items_.empty() && !forceSplit_) {
        writer.write(close_);
        return;
    }
    writer.pushIndent(indent_);
    for (size_t i = 0; i < items_.size(); ++i) {
        // There is never a blank line right after the opening brace, even if the first item asks
        // for one.
        writer.newline(i > 0 && items_[i].blankLineBefore);
        writer.formatSeparately(items_[i].piece);
    }
    writer.popIndent();
    writer.newline();
    writer.write(close_);
}

void BlockPiece::children(std::vector<Piece*>& out) const {
    for (const Item& item : items_)
        out.push_back(item.piece);
}

}  // namespace dartfmt
