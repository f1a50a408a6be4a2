#pragma once

#include <string>
#include <vector>

namespace dartfmt {

class CodeWriter;

// A piece of formatted output with a few ways to lay itself out ("states"), each with a cost.
// State 0 is the unsplit layout. The solver picks the cheapest combination of states that fits
// the page. The kinds of pieces each have a header of their own (list_piece.h, ...).
class Piece {
  public:
    virtual ~Piece() = default;
    virtual int stateCount() const { return 1; }
    virtual int stateCost(int state) const { return state == 0 ? 0 : 1; }
    virtual void format(CodeWriter& writer, int state) const = 0;
    // Direct children, in the order they are written.
    virtual void children(std::vector<Piece*>& out) const = 0;

    int id = -1;  // pre-order index, assigned once the tree is complete
    // stateCount() > 1, noted when the id is assigned: the writer asks for every piece it writes.
    bool splittable = false;
};

}  // namespace dartfmt
