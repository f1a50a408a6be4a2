#pragma once

#include <vector>

#include "piece.h"

namespace dartfmt {

// "if (condition) then else otherwise". An unbraced branch may stay on the "if" line when the
// whole statement fits and there is no else.
class IfPiece : public Piece {
  public:
    IfPiece(Piece* condition, Piece* thenBranch, bool thenBlock, Piece* elseBranch, bool elseInline)
        : condition_(condition),
          then_(thenBranch),
          thenBlock_(thenBlock),
          else_(elseBranch),
          elseInline_(elseInline) {}
    // An "else if" after an unbraced branch splits like the rest of its chain.
    void setForceSplit(bool on) { forceSplit_ = on; }
    int stateCount() const override { return (!thenBlock_ && !else_ && !forceSplit_) ? 2 : 1; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    bool forceSplit_ = false;
    Piece* condition_;
    Piece* then_;
    bool thenBlock_;
    Piece* else_;
    bool elseInline_;  // a braced block or another "if": stays on the "else" line
};

}  // namespace dartfmt
