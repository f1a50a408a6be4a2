#pragma once

#include <string>
#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// Anything of the form "left op right" that may split after the operator: assignments,
// initializers, "=>" bodies, named arguments and map entries.
class AssignPiece : public Piece {
  public:
    AssignPiece(Piece* left, std::string op, Piece* right)
        : left_(left), op_(std::move(op)), right_(right) {}

    // The piece of the right side that may split while the operator does not ("x = [\n...").
    void setRightBlock(Piece* block, bool headline) {
        rightBlock_ = block;
        rightHeadline_ = headline;
    }
    void setLeftBlock(Piece* block) { leftBlock_ = block; }
    // A part of the left side that may split in every layout that splits (a signature's type
    // parameters: "f<\n  T,\n>(a) =>\n    body;").
    void setLeftSplitsWithOperator(Piece* part) { leftSplitsWithOperator_ = part; }
    // "=>" with a call on the right: splitting after "=>" is cheaper than splitting the call.
    void setPreferSplitOverBlock(bool on) { preferSplit_ = on; }

    int stateCount() const override { return 2 + (preferSplit_ ? 1 : 0) + (leftBlock_ ? 1 : 0); }
    int stateCost(int state) const override { return state == 0 ? 0 : 1; }
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    // Inline: all on one line, the right side splitting only as a block (not at all for a call
    // after "=>" when preferSplit_). InlineBlock: the call after "=>" splits as a block. Split:
    // a line break after the operator. LeftBlock: the left side (a parameter list) splits as a
    // block, the last resort for a signature too long for its line.
    enum class Layout { Inline, InlineBlock, Split, LeftBlock };
    Layout layoutOf(int state) const;

    Piece* left_;
    std::string op_;
    Piece* right_;
    Piece* rightBlock_ = nullptr;
    bool rightHeadline_ = false;
    Piece* leftBlock_ = nullptr;
    Piece* leftSplitsWithOperator_ = nullptr;
    bool preferSplit_ = false;
};

}  // namespace dartfmt
