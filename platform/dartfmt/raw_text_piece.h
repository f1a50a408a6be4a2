#pragma once

#include <string>
#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Text written as it is, line breaks and all (block comments).
class RawTextPiece : public Piece {
  public:
    explicit RawTextPiece(std::string text) : text_(std::move(text)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>&) const override {}

  private:
    std::string text_;
};

}  // namespace dartfmt
