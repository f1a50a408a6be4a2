#pragma once

#include <vector>

#include "piece.h"

namespace dartfmt {

// Two parts that may split onto two lines with no extra indentation: a type and the name it
// declares ("VeryLongType\nname").
class SplitPiece : public Piece {
  public:
    SplitPiece(Piece* first, Piece* second) : first_(first), second_(second) {}
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* first_;
    Piece* second_;
};

}  // namespace dartfmt
