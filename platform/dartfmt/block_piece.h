#pragma once

#include <string>
#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Statements or members between braces (or the declarations of a whole file), each formatted
// on lines of its own with at most one blank line kept between them.
class BlockPiece : public Piece {
  public:
    struct Item {
        Piece* piece;
        bool blankLineBefore;
    };
    BlockPiece(std::string open, std::string close, std::vector<Item> items, int indent,
               bool topLevel)
        : open_(std::move(open)),
          close_(std::move(close)),
          items_(std::move(items)),
          indent_(indent),
          topLevel_(topLevel) {}
    void setForceSplit(bool on) { forceSplit_ = on; }
    bool empty() const { return items_.empty(); }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    std::string open_;
    std::string close_;
    std::vector<Item> items_;
    int indent_;
    bool topLevel_;
    bool forceSplit_ = false;
};

}  // namespace dartfmt
