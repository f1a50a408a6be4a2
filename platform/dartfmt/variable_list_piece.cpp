/*
 * Writes a header, then the variables. In state 0 the variables are joined by ", " under a rule
 * set by this piece before the header, which state 1 pops before writing them. In state 1 each
 * variable after the first starts a new line, indented by four.
 */
#include "variable_list_piece.h"

#include "code_writer.h"

namespace dartfmt {

void VariableListPiece::format(CodeWriter& writer, int state) const {
    writer.pushNewlineRule(false, this);
    writer.format(header_);
    // Checked at the column after the header, with two more columns beyond the first name. For
    // example, at column 72 with a first name of width 8 on an 80-column page, 72 + 8 + 2 > 80, so
    // the layout is marked.
    if (typeSplitUnknown_ && writer.column() + firstNameWidth_ + 2 > writer.pageWidth())
        writer.markUnknown(typeSplitUnknown_);
    if (state == 0) {
        for (size_t i = 0; i < variables_.size(); ++i) {
            if (i > 0)
                writer.write(", ");
            writer.format(variables_[i]);
        }
        writer.popNewlineRule();
        return;
    }
    writer.popNewlineRule();
    writer.pushIndent(4);
    for (size_t i = 0; i < variables_.size(); ++i) {
        if (i > 0) {
            writer.write(",");
            writer.newline();
        }
        writer.format(variables_[i]);
    }
    writer.popIndent();
}

void VariableListPiece::children(std::vector<Piece*>& out) const {
    out.push_back(header_);
    out.insert(out.end(), variables_.begin(), variables_.end());
}

}  // namespace dartfmt
