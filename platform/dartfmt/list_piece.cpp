/*
 * Writes a bracketed list in one of two layouts chosen by the state. State 0 puts everything on
 * one line with ", " between elements. State 1 gives each element its own line, indented by two,
 * through formatSeparately. An optional group opens at element optionalStart_ and closes after the
 * last element in both layouts.
 */
#include "list_piece.h"

#include "code_writer.h"

namespace dartfmt {

ListPiece::ListPiece(std::string open, std::string close, std::vector<Element> elements)
    : open_(std::move(open)), close_(std::move(close)), elements_(std::move(elements)) {}

void ListPiece::setOptionalGroup(int start, std::string open, std::string close) {
    optionalStart_ = start;
    optionalOpen_ = std::move(open);
    optionalClose_ = std::move(close);
}

void ListPiece::format(CodeWriter& writer, int state) const {
    writer.write(open_);
    int count = static_cast<int>(elements_.size());
    // A forced split with elements has a stateCount of 1, so its only state, 0, is sent to the
    // split layout. An empty list stays "()" either way.
    if (state == 0 && !(forceSplit_ && count > 0)) {
        if (unknownWhenUnsplit_)
            writer.markUnknown(unknownWhenUnsplit_);
        writer.pushNewlineRule(false, this, blockElement_);
        // With elements a, b, c and an optional group "[" "]" starting at 2, this writes "(a, b,
        // [c])".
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
    if (unknownWhenSplit_)
        writer.markUnknown(unknownWhenSplit_);
    if (optionalStart_ == 0)
        writer.write(optionalOpen_);
    writer.pushIndent(2);
    for (int i = 0; i < count; ++i) {
        const Element& e = elements_[static_cast<size_t>(i)];
        // A blank line is kept before any element but the first.
        writer.newline(i > 0 && e.blankLineBefore);
        std::string suffix = (trailingComma_ || i + 1 < count) ? "," : "";
        // The group's opener ends the previous element's line: "  b, [" then "  c,".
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

}  // namespace dartfmt
