#pragma once

#include "ast.h"

namespace dartfmt {

// What the tall style decides about an argument list before any line is measured: which
// argument, if any, may split as a block while the list stays on one line, and whether the list
// splits eagerly because it and the calls inside it carry many named arguments. `unknown` means
// the case is one whose rule is not built: the caller refuses rather than guesses.
class ArgumentRules {
  public:
    struct BlockArgument {
        int index = -1;  // the argument that splits as a block, or -1
        bool unknown = false;
    };
    static BlockArgument blockArgument(const Node* arguments);

    struct EagerSplit {
        bool split = false;  // the argument list always splits
        // Collections among the arguments that split too (named arguments' values).
        std::vector<const Node*> collections;
        bool unknown = false;
    };
    static EagerSplit eagerSplit(const Node* arguments);
};

}  // namespace dartfmt
