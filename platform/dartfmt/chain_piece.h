#pragma once

#include <utility>
#include <vector>

#include "piece.h"

namespace dartfmt {

// A method chain: target, then ".name(...)" segments. Split, every segment after the target
// (and after properties that lead into the first call) starts a line indented by four.
class ChainPiece : public Piece {
  public:
    ChainPiece(Piece* target, std::vector<Piece*> segments, int leadingProperties,
               bool propertiesOnly)
        : target_(target),
          segments_(std::move(segments)),
          leading_(leadingProperties),
          propertiesOnly_(propertiesOnly) {}
    void setTargetBlock(Piece* block) { targetBlock_ = block; }
    void setLastCallArguments(Piece* args) { lastCallArgs_ = args; }

    int stateCount() const override;
    int stateCost(int state) const override;
    void format(CodeWriter& writer, int state) const override;
    void children(std::vector<Piece*>& out) const override;

  private:
    // BlockTargetAndLastCall: the target and the last call's arguments both split as blocks,
    // the segments between them stay on the target's closing line.
    enum class Layout { Unsplit, BlockLastCall, BlockTargetAndLastCall, Split, SplitAll };
    Layout layoutOf(int state) const;

    Piece* target_;
    std::vector<Piece*> segments_;
    int leading_;
    bool propertiesOnly_;
    Piece* targetBlock_ = nullptr;
    Piece* lastCallArgs_ = nullptr;
};

}  // namespace dartfmt
