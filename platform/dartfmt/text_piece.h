#pragma once

#include <string_view>
#include <vector>

#include "lexer.h"
#include "piece.h"

namespace dartfmt {

// Fixed text on one line. The text is not owned: it lives in the source or in the builder.
class TextPiece : public Piece {
  public:
    explicit TextPiece(std::string_view text) : text_(text), width_(Lexer::displayWidth(text)) {}
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>&) const override {}

  private:
    std::string_view text_;
    int width_;  // measured once: the text is written in every layout tried
};

}  // namespace dartfmt
