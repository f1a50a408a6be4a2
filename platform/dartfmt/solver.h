#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "code_writer.h"

namespace dartfmt {

class Piece;

// Picks states for the pieces of a tree: best-first search over partial assignments ordered by
// total cost, ties going to the assignment that keeps earlier pieces in lower states. Pieces are
// bound one at a time, always the first unbound piece on the first line that overflows (or that
// holds a forbidden newline). The search stops at the first layout that fits and is valid, or
// after a fixed number of evaluations, when the best layout seen wins.
class Solver {
  public:
    // `suffix` is written after the piece (the comma of a list element, say) so that it counts
    // towards the page width.
    // `nested`: the first line is already indented by the caller.
    Solver(SolveContext& context, const Piece* root, int indent, std::string_view suffix = {},
           bool nested = false);
    Layout solve();

  private:
    Layout evaluate(const std::vector<std::pair<int, int>>& bound, const Piece** candidate);

    SolveContext& context_;
    const Piece* root_;
    int indent_;
    std::string_view suffix_;
    bool nested_;
};

}  // namespace dartfmt
