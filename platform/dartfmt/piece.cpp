/*
 * Each piece kind writes itself through CodeWriter in the state the solver chose: state 0 keeps
 * the construct on one line, and higher states add newlines and indentation. Unsplit layouts wrap
 * their contents in pushNewlineRule(false, ...) and popNewlineRule, optionally naming one child,
 * such as a collection or argument list, as the block part. Pieces also pass hints to their
 * children through the writer: markCollapsed and markHeadline set them, and isCollapsed and
 * isHeadline read them. children reports direct subpieces in writing order, which numberPieces
 * walks to assign ids.
 */
#include "piece.h"

#include "code_writer.h"

namespace dartfmt {

void TextPiece::format(CodeWriter& writer, int) const {
    writer.write(text_);
}

void RawTextPiece::format(CodeWriter& writer, int) const {
    writer.writeRaw(text_);
}

// Adds no layout of its own; each item is written in turn in its own state.
void SequencePiece::format(CodeWriter& writer, int) const {
    for (const Piece* item : items_)
        writer.format(item);
}

void SequencePiece::children(std::vector<Piece*>& out) const {
    out.insert(out.end(), items_.begin(), items_.end());
}

// --- ListPiece ---------------------------------------------------------------------------------

ListPiece::ListPiece(std::string open, std::string close, std::vector<Element> elements)
    : open_(std::move(open)), close_(std::move(close)), elements_(std::move(elements)) {}

// start is the index of the first element inside the optional group. format writes the group only
// when optionalStart_ >= 0.
void ListPiece::setOptionalGroup(int start, std::string open, std::string close) {
    optionalStart_ = start;
    optionalOpen_ = std::move(open);
    optionalClose_ = std::move(close);
}

void ListPiece::format(CodeWriter& writer, int state) const {
    writer.write(open_);
    int count = static_cast<int>(elements_.size());
    // Unsplit: all elements on one line. For example, with '(' ')', elements a, b, c,
    // optionalStart_ 1 and '[' ']', this writes '(a, [b, c])'.
    if (state == 0) {
        writer.pushNewlineRule(false, this, blockElement_);
        for (int i = 0; i < count; ++i) {
            if (i == optionalStart_)
                writer.write(optionalOpen_);
            writer.format(elements_[static_cast<size_t>(i)].piece);
            if (i + 1 < count)
                writer.write(", ");
        }
        if (optionalStart_ >= 0)
            writer.write(optionalClose_);
        writer.popNewlineRule();
        writer.write(close_);
        return;
    }
    // Split: one element per line, indented 2. The group opener follows the list opener when the
    // group starts at 0, and otherwise ends the line of the element before the group. With the
    // example above, the lines are 'a, [', 'b,', 'c', then '])'.
    if (optionalStart_ == 0)
        writer.write(optionalOpen_);
    writer.pushIndent(2);
    for (int i = 0; i < count; ++i) {
        const Element& e = elements_[static_cast<size_t>(i)];
        // A blank line from the source is kept between elements, but never before the first.
        writer.newline(i > 0 && e.blankLineBefore);
        // Every element but the last gets a comma, and the last gets one too when trailingComma_
        // is set.
        std::string suffix = (trailingComma_ || i + 1 < count) ? "," : "";
        if (i + 1 == optionalStart_)
            suffix += " " + optionalOpen_;
        writer.formatSeparately(e.piece, suffix);
    }
    writer.popIndent();
    writer.newline();
    if (optionalStart_ >= 0)
        writer.write(optionalClose_);
    writer.write(close_);
}

void ListPiece::children(std::vector<Piece*>& out) const {
    for (const Element& e : elements_)
        out.push_back(e.piece);
}

// --- InfixPiece --------------------------------------------------------------------------------

void InfixPiece::format(CodeWriter& writer, int state) const {
    // Unsplit: 'a + b + c' on one line.
    if (state == 0) {
        writer.pushNewlineRule(false, this);
        writer.format(operands_[0]);
        for (size_t i = 0; i < operators_.size(); ++i) {
            writer.write(" " + operators_[i] + " ");
            writer.format(operands_[i + 1]);
        }
        writer.popNewlineRule();
        return;
    }
    // Split: each operator ends a line and the next operand starts a new one. The extra indent of
    // 4 is skipped when an enclosing piece marked this one collapsed, as AssignPiece does for its
    // right side, which is already indented.
    bool indent = indent_ && !writer.isCollapsed(this);
    if (indent)
        writer.pushIndent(4);
    writer.format(operands_[0]);
    for (size_t i = 0; i < operators_.size(); ++i) {
        writer.write(" " + operators_[i]);
        writer.newline();
        writer.format(operands_[i + 1]);
    }
    if (indent)
        writer.popIndent();
}

void InfixPiece::children(std::vector<Piece*>& out) const {
    out.insert(out.end(), operands_.begin(), operands_.end());
}

// --- AssignPiece -------------------------------------------------------------------------------

void AssignPiece::format(CodeWriter& writer, int state) const {
    // Only the last state splits after the operator. Earlier states keep both sides on the line
    // and let only the block parts split. With preferSplit_, the right block may split only in
    // state 1.
    bool split = state == stateCount() - 1;
    if (!split) {
        bool blockAllowed = !preferSplit_ || state == 1;
        writer.pushNewlineRule(false, this, leftBlock_);
        writer.format(left_);
        writer.popNewlineRule();
        writer.write(op_);
        writer.space();
        writer.pushNewlineRule(false, this, blockAllowed ? rightBlock_ : nullptr);
        // A headline right side, meaning a chain or conditional, is told it may keep its start on
        // the operator's line.
        if (blockAllowed && rightHeadline_)
            writer.markHeadline(right_);
        writer.format(right_);
        writer.popNewlineRule();
        return;
    }
    // The right side starts on its own line at indent 4 and is marked collapsed, so it adds no
    // second indent of its own.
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

// --- ChainPiece --------------------------------------------------------------------------------

int ChainPiece::stateCount() const {
    // Unsplit and Split always exist. One more state is added when lastCallArgs_ is set, and one
    // more when leading_ > 0. With both, there are 4 states: Unsplit, BlockLastCall, Split and
    // SplitAll.
    return 2 + (lastCallArgs_ ? 1 : 0) + (leading_ > 0 ? 1 : 0);
}

ChainPiece::Layout ChainPiece::layoutOf(int state) const {
    if (state == 0)
        return Layout::Unsplit;
    if (lastCallArgs_) {
        if (state == 1)
            return Layout::BlockLastCall;
        // Shifting down past BlockLastCall makes the remaining states map the same way as in a
        // chain without it.
        --state;
    }
    return state == 1 ? Layout::Split : Layout::SplitAll;
}

int ChainPiece::stateCost(int state) const {
    Layout layout = layoutOf(state);
    // Staying on one line or splitting only the last call's arguments costs 0. Splitting the chain
    // costs 1, or 2 when propertiesOnly_ is set.
    if (layout == Layout::Unsplit || layout == Layout::BlockLastCall)
        return 0;
    return propertiesOnly_ ? 2 : 1;
}

void ChainPiece::format(CodeWriter& writer, int state) const {
    Layout layout = layoutOf(state);
    // Both layouts forbid newlines except in one child: the target's block part for Unsplit, and
    // the last call's argument list for BlockLastCall.
    if (layout == Layout::Unsplit || layout == Layout::BlockLastCall) {
        writer.pushNewlineRule(false, this,
                               layout == Layout::Unsplit ? targetBlock_ : lastCallArgs_);
        writer.format(target_);
        for (const Piece* s : segments_)
            writer.format(s);
        writer.popNewlineRule();
        return;
    }
    bool headline = writer.isHeadline(this);
    // Only Split keeps the first leading_ segments on the target's line. SplitAll puts every
    // segment on a line of its own at indent 4.
    size_t inlineCount = layout == Layout::Split ? static_cast<size_t>(leading_) : 0;
    writer.pushIndent(4);
    // As a headline, the first line must not break.
    if (headline)
        writer.pushNewlineRule(false, this);
    writer.format(target_);
    for (size_t i = 0; i < inlineCount; ++i)
        writer.format(segments_[i]);
    if (headline)
        writer.popNewlineRule();
    for (size_t i = inlineCount; i < segments_.size(); ++i) {
        writer.newline();
        writer.format(segments_[i]);
    }
    writer.popIndent();
}

void ChainPiece::children(std::vector<Piece*>& out) const {
    out.push_back(target_);
    out.insert(out.end(), segments_.begin(), segments_.end());
}

// --- ConditionalPiece --------------------------------------------------------------------------

void ConditionalPiece::format(CodeWriter& writer, int state) const {
    // Parts alternate between condition and branch, so odd indexes get ' ? ' and even ones ' : '.
    // Five parts give 'p0 ? p1 : p2 ? p3 : p4'. forceSplit_ rules out this layout.
    if (state == 0 && !forceSplit_) {
        writer.pushNewlineRule(false, this);
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (i > 0)
                writer.write(i % 2 == 1 ? " ? " : " : ");
            writer.format(parts_[i]);
        }
        writer.popNewlineRule();
        return;
    }
    // Split: each '?' or ':' part starts a line, and its operand is indented 2 more so its
    // continuation lines line up after the marker. The outer indent of 4 is skipped when the piece
    // is collapsed.
    bool indent = !writer.isCollapsed(this);
    bool headline = writer.isHeadline(this);
    if (indent)
        writer.pushIndent(4);
    if (headline)
        writer.pushNewlineRule(false, this);
    writer.format(parts_[0]);
    if (headline)
        writer.popNewlineRule();
    for (size_t i = 1; i < parts_.size(); ++i) {
        writer.newline();
        writer.write(i % 2 == 1 ? "? " : ": ");
        writer.pushIndent(2);
        writer.format(parts_[i]);
        writer.popIndent();
    }
    if (indent)
        writer.popIndent();
}

void ConditionalPiece::children(std::vector<Piece*>& out) const {
    out.insert(out.end(), parts_.begin(), parts_.end());
}

// --- BlockPiece --------------------------------------------------------------------------------

void BlockPiece::format(CodeWriter& writer, int) const {
    // Top-level items have no brackets or indent. Newlines go only between items, and they are
    // blank where an item asks for it.
    if (topLevel_) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i > 0)
                writer.newline(items_[i].blankLineBefore);
            writer.formatSeparately(items_[i].piece);
        }
        return;
    }
    writer.write(open_);
    // An empty block stays '{}' unless forceSplit_ puts the brackets on separate lines.
    if (items_.empty() && !forceSplit_) {
        writer.write(close_);
        return;
    }
    writer.pushIndent(indent_);
    for (size_t i = 0; i < items_.size(); ++i) {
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

// --- IfPiece -----------------------------------------------------------------------------------

void IfPiece::format(CodeWriter& writer, int state) const {
    // 'if (c) x;' stays on one line only in state 0, when the then-branch is not a block, there is
    // no else and no split is forced. A block then-branch always follows ') '. Any other
    // then-branch goes on the next line, indented 2.
    bool inlineThen = !thenBlock_ && !else_ && !forceSplit_ && state == 0;
    if (inlineThen)
        writer.pushNewlineRule(false, this);
    writer.write("if (");
    writer.format(condition_);
    writer.write(")");
    if (thenBlock_ || inlineThen) {
        writer.space();
        writer.format(then_);
    } else {
        writer.pushIndent(2);
        writer.newline();
        writer.format(then_);
        writer.popIndent();
    }
    if (inlineThen)
        writer.popNewlineRule();
    if (!else_)
        return;
    // After a block, 'else' follows '}' on the same line; otherwise it starts a new line.
    // elseInline_ decides whether the else branch follows on that line or is indented 2 on the
    // next.
    if (thenBlock_) {
        writer.write(" else");
    } else {
        writer.newline();
        writer.write("else");
    }
    if (elseInline_) {
        writer.space();
        writer.format(else_);
    } else {
        writer.pushIndent(2);
        writer.newline();
        writer.format(else_);
        writer.popIndent();
    }
}

void IfPiece::children(std::vector<Piece*>& out) const {
    out.push_back(condition_);
    out.push_back(then_);
    if (else_)
        out.push_back(else_);
}

// --- SplitPiece --------------------------------------------------------------------------------

void SplitPiece::format(CodeWriter& writer, int state) const {
    writer.format(first_);
    // State 0 joins the two pieces with a space. Any other state puts second_ on the next line at
    // the current indent.
    if (state == 0) {
        writer.space();
    } else {
        writer.newline();
    }
    writer.format(second_);
}

void SplitPiece::children(std::vector<Piece*>& out) const {
    out.push_back(first_);
    out.push_back(second_);
}

// --- InitializerListPiece ----------------------------------------------------------------------

void InitializerListPiece::format(CodeWriter& writer, int state) const {
    writer.format(header_);
    // Unsplit: 'header : a, b'. Split: ': ' starts a new line at indent 2, and each later
    // initializer goes on its own line at indent 4, lined up after ': '.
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
    writer.pushIndent(2);
    writer.newline();
    writer.write(": ");
    writer.pushIndent(2);
    for (size_t i = 0; i < initializers_.size(); ++i) {
        if (i > 0) {
            writer.write(",");
            writer.newline();
        }
        writer.format(initializers_[i]);
    }
    writer.popIndent();
    writer.popIndent();
}

void InitializerListPiece::children(std::vector<Piece*>& out) const {
    out.push_back(header_);
    out.insert(out.end(), initializers_.begin(), initializers_.end());
}

}  // namespace dartfmt
