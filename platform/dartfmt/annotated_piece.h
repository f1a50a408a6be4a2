#pragma once

#include <vector>

#include "piece.h"

namespace dartfmt {

// A parameter with annotations: "@a @b param" on one line, or, split, every annotation on a line
// of its own at the parameter's indentation and the parameter after them. The parameter splits
// inside only in the split layout.
class AnnotatedPiece : public Piece {
  public:
    AnnotatedPiece(std::vector<Piece*> annotations, Piece* declared)
        : annotations_(std::move(annotations)), declared_(declared) {}
    int stateCount() const override { return 2; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> annotations_;
    Piece* declared_;
};

}  // namespace dartfmt
