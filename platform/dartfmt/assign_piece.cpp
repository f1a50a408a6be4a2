#include "assign_piece.h"

#include "code_writer.h"

namespace dartfmt {

void AssignPiece::format(CodeWriter& writer, int state) const {
    bool split = state == stateCount() - 1;
    if (!split) {
        bool blockAllowed = !preferSplit_ || state == 1;
        writer.pushNewlineRule(false, this, leftBlock_);
        writer.format(left_);
        writer.popNewlineRule();
        writer.write(op_);
        writer.space();
        writer.pushNewlineRule(false, this, blockAllowed ? rightBlock_ : nullptr);
        if (blockAllowed && rightHeadline_)
            writer.markHeadline(right_);
        writer.format(right_);
        writer.popNewlineRule();
        return;
    }
    writer.pushIndent(4);
    writer.format(left_);
    writer.write(op_);
    writer.newline();
    writer.markCollapsed(right_);
    writer.format(right_);
    writer.popIndent();
}

void AssignPiece::children(std::vector<Piece*>& out) const {
    out.push_back(left_);
    out.push_back(right_);
}

}  // namespace dartfmt
