#pragma once

#include <vector>

#include "guard_piece.h"
#include "piece.h"

namespace dartfmt {

// Two parts that may split onto two lines with no extra indentation: a type and the name it
// declares ("VeryLongType\nname").
class SplitPiece : public Piece {
  public:
    SplitPiece(Piece* first, Piece* second) : first_(first), second_(second) {}
    // A variable's type that splits inside puts the name on the next line too.
    void setFirstSplitsAlone(bool on) { firstSplitsAlone_ = on; }
    // Split, the second part is indented by this many columns more ("import 'a.dart'\n    as a;").
    void setIndentWhenSplit(int columns) { indentWhenSplit_ = columns; }
    // Splitting here is refused with this note (a layout not built).
    void setUnknownWhenSplit(const UnknownLayout* unknown) { unknownWhenSplit_ = unknown; }
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* first_;
    Piece* second_;
    bool firstSplitsAlone_ = false;
    int indentWhenSplit_ = 0;
    const UnknownLayout* unknownWhenSplit_ = nullptr;
};

}  // namespace dartfmt
