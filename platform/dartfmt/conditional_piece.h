#pragma once

#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// "c ? a : b", with else-if chains flattened: parts are condition, then, condition, then, ...,
// else.
class ConditionalPiece : public Piece {
  public:
    ConditionalPiece(std::vector<Piece*> parts, bool forceSplit)
        : parts_(std::move(parts)), forceSplit_(forceSplit) {}
    int stateCount() const override { return forceSplit_ ? 1 : 2; }
    int stateCost(int state) const override { return forceSplit_ || state == 0 ? 0 : 1; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::vector<Piece*> parts_;
    bool forceSplit_;
};

}  // namespace dartfmt
