#pragma once

#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// A constructor header followed by ": initializer, ...". Split, the ":" starts a line indented
// by two and further initializers line up under the first.
class InitializerListPiece : public Piece {
  public:
    InitializerListPiece(Piece* header, std::vector<Piece*> initializers)
        : header_(header), initializers_(std::move(initializers)) {}
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* header_;
    std::vector<Piece*> initializers_;
};

}  // namespace dartfmt
