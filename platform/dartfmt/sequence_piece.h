#pragma once

#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Children written one after the other, with no split points of its own.
class SequencePiece : public Piece {
  public:
    explicit SequencePiece(std::vector<Piece*> items) : items_(std::move(items)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> items_;
};

}  // namespace dartfmt
