/*
 * Maps each state to one of five layouts, prices it and writes the chain: unsplit and block
 * layouts pass pushNewlineRule the piece allowed to split, while split layouts start each later
 * segment on its own line, indented by four.
 */
#include "chain_piece.h"

#include "code_writer.h"

namespace dartfmt {

// Unsplit and Split are always counted; each other layout is counted only when its pieces exist.
int ChainPiece::stateCount() const {
    return 2 + (lastCallArgs_ ? 1 : 0) + (lastCallArgs_ && targetBlock_ ? 1 : 0) +
           (leading_ > 0 ? 1 : 0);
}

ChainPiece::Layout ChainPiece::layoutOf(int state) const {
    if (state == 0)
        return Layout::Unsplit;
    if (lastCallArgs_) {
        if (state == 1)
            return Layout::BlockLastCall;
        // Later layouts keep their order by stepping the state past skipped ones: with both
        // blocks, state 3 drops to 1 and gives Split.
        --state;
        if (targetBlock_) {
            if (state == 1)
                return Layout::BlockTargetAndLastCall;
            --state;
        }
    }
    return state == 1 ? Layout::Split : Layout::SplitAll;
}

int ChainPiece::stateCost(int state) const {
    Layout layout = layoutOf(state);
    if (layout == Layout::Unsplit || layout == Layout::BlockLastCall ||
        layout == Layout::BlockTargetAndLastCall)
        return 0;
    // A split chain of properties alone costs 2, twice the cost of one with calls.
    return propertiesOnly_ ? 2 : 1;
}

void ChainPiece::format(CodeWriter& writer, int state) const {
    Layout layout = layoutOf(state);
    if (layout == Layout::Unsplit || layout == Layout::BlockLastCall) {
        writer.pushNewlineRule(false, this,
                               layout == Layout::Unsplit ? targetBlock_ : lastCallArgs_);
        writer.format(target_);
        for (const Piece* s : segments_)
            writer.format(s);
        writer.popNewlineRule();
        return;
    }
    if (layout == Layout::BlockTargetAndLastCall) {
        writer.pushNewlineRule(false, this, targetBlock_);
        writer.format(target_);
        writer.popNewlineRule();
        writer.pushNewlineRule(false, this, lastCallArgs_);
        for (const Piece* s : segments_)
            writer.format(s);
        writer.popNewlineRule();
        return;
    }
    bool headline = writer.isHeadline(this);
    // For a.b.c.d() with two leading properties, Split keeps ".b.c" on the target's line and
    // starts ".d()" on the next.
    size_t inlineCount = layout == Layout::Split ? static_cast<size_t>(leading_) : 0;
    writer.pushIndent(4);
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

}  // namespace dartfmt
