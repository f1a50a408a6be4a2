#pragma once

#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// A constructor signature followed by ": initializer, ...". Three layouts:
//   unsplit:              "C(a) : x = a, y = 1"      nothing splits;
//   split before ":":     "C(a)\n    : x = a,\n      y = 1"  the parameters stay on one line;
//   split parameters:     "C(\n  a,\n) : x = a,\n    y = 1"  further initializers line up
//                         under the first, past "])" or "})" when the list has an optional part.
class InitializerListPiece : public Piece {
  public:
    InitializerListPiece(Piece* signature, std::vector<Piece*> initializers)
        : signature_(signature), initializers_(std::move(initializers)) {}
    int stateCount() const override { return 3; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    Piece* signature_;
    std::vector<Piece*> initializers_;
};

}  // namespace dartfmt
