#pragma once

#include <string>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Where a layout left the rules this formatter knows, and why. A layout that carries one is
// never handed back: the input is refused with this position and message instead.
struct UnknownLayout {
    int line = 0;
    int column = 0;
    std::string message;
};

// A construct whose ways of splitting are not built: written on one line it is certain, but a
// layout that needs a line break inside it is refused rather than guessed.
class GuardPiece : public Piece {
  public:
    GuardPiece(Piece* content, const UnknownLayout* unknown)
        : content_(content), unknown_(unknown) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override { out.push_back(content_); }

  private:
    Piece* content_;
    const UnknownLayout* unknown_;
};

}  // namespace dartfmt
