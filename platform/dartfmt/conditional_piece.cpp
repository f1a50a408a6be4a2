/*
 * Lays out a chain of conditionals either on one line, with newlines forbidden throughout, or with
 * every "?" and ":" beginning a line of its own. Split, the chain is indented by four unless a
 * parent marked it collapsed, and a headline parent keeps the first condition from splitting.
 */
#include "conditional_piece.h"

#include "code_writer.h"

namespace dartfmt {

void ConditionalPiece::format(CodeWriter& writer, int state) const {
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
        // Branch contents indent two more so their continuation lines start past the "? " or ": ".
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

}  // namespace dartfmt
