#pragma once

#include <string>
#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Fixed text on one line.
class TextPiece : public Piece {
  public:
    explicit TextPiece(std::string text) : text_(std::move(text)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>&) const override {}

  private:
    std::string text_;
};

}  // namespace dartfmt
