#pragma once

#include <utility>
#include <vector>

#include "guard_piece.h"
#include "piece.h"

namespace dartfmt {

// Several variables declared together: "var a = 1, b = 2". Split, each variable after the first
// starts a line indented by four, and whatever splits inside a variable is indented from there.
// Unsplit, no variable may split inside.
class VariableListPiece : public Piece {
  public:
    VariableListPiece(Piece* header, std::vector<Piece*> variables)
        : header_(header), variables_(std::move(variables)) {}
    // With a type: a first line "Type name =" or "Type name," too long for the page would split
    // after the type, a layout not built; such a layout is refused with this note.
    void setTypeSplitUnknown(const UnknownLayout* unknown, int firstNameWidth) {
        typeSplitUnknown_ = unknown;
        firstNameWidth_ = firstNameWidth;
    }
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* header_;  // modifiers and type, with the blank after them
    std::vector<Piece*> variables_;
    const UnknownLayout* typeSplitUnknown_ = nullptr;
    int firstNameWidth_ = 0;
};

}  // namespace dartfmt
