#pragma once

#include <string>
#include <vector>

#include "guard_piece.h"
#include "piece.h"

namespace dartfmt {

// A bracketed, comma-separated list: arguments, parameters, collection elements, type
// arguments. Unsplit it is "(a, b)"; split, every element gets a line of its own, indented by
// two, and a trailing comma is added. One "block" element may split while the list stays
// unsplit ("f(() {\n  ...\n})").
class ListPiece : public Piece {
  public:
    struct Element {
        Piece* piece;
        bool blankLineBefore;
    };
    ListPiece(std::string open, std::string close, std::vector<Element> elements);

    void setTrailingComma(bool on) { trailingComma_ = on; }
    void setOptionalGroup(int start, std::string open, std::string close);
    void setBlockElement(Piece* element) { blockElement_ = element; }
    bool hasBlockElement() const { return blockElement_ != nullptr; }
    // Always split, however short (argument lists and collections that split eagerly).
    void setForceSplit(bool on) { forceSplit_ = on; }
    // A layout that keeps this list on one line, or that splits it, is refused with the note:
    // the rule deciding between the two is not built for this list.
    void setUnknownWhenUnsplit(const UnknownLayout* unknown) { unknownWhenUnsplit_ = unknown; }
    void setUnknownWhenSplit(const UnknownLayout* unknown) { unknownWhenSplit_ = unknown; }
    bool empty() const { return elements_.empty(); }

    int stateCount() const override { return elements_.empty() || forceSplit_ ? 1 : 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::string open_;
    std::string close_;
    std::vector<Element> elements_;
    bool trailingComma_ = true;
    int optionalStart_ = -1;
    std::string optionalOpen_;
    std::string optionalClose_;
    Piece* blockElement_ = nullptr;
    bool forceSplit_ = false;
    const UnknownLayout* unknownWhenUnsplit_ = nullptr;
    const UnknownLayout* unknownWhenSplit_ = nullptr;
};

}  // namespace dartfmt
