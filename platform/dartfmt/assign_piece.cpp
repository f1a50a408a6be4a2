#include "assign_piece.h"

#include "code_writer.h"

namespace dartfmt {

AssignPiece::Layout AssignPiece::layoutOf(int state) const {
    if (state == 0)
        return Layout::Inline;
    if (preferSplit_ && state == 1)
        return Layout::InlineBlock;
    // With type parameters that may split in either layout, a tie goes to splitting the
    // signature rather than after "=>".
    const int leftBlockState = leftSplitsWithOperator_ ? (preferSplit_ ? 2 : 1) : stateCount() - 1;
    if (leftBlock_ && state == leftBlockState)
        return Layout::LeftBlock;
    return Layout::Split;
}

void AssignPiece::format(CodeWriter& writer, int state) const {
    Layout layout = layoutOf(state);
    if (layout != Layout::Split) {
        bool blockAllowed = !preferSplit_ || layout != Layout::Inline;
        writer.pushNewlineRule(false, this, layout == Layout::LeftBlock ? leftBlock_ : nullptr);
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
    // A signature before "=>" does not split here (but for its type parameters, which keep its
    // indentation); that is the LeftBlock layout.
    if (leftBlock_) {
        writer.pushNewlineRule(false, this, leftSplitsWithOperator_);
        writer.format(left_);
        writer.popNewlineRule();
        writer.pushIndent(4);
    } else {
        writer.pushIndent(4);
        writer.format(left_);
    }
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
