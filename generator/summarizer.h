#pragma once

#include "generator/value_def.h"

namespace generator::internal {

// Tuning of the summarizing, for comparisons in tests.
struct SummarizeOptions {
    // Follows the merge rules step by step even where that repeats work exponentially in the
    // nesting of lists. Only for checking the fast path against the rules on small inputs.
    bool literal = false;
};

// Summarizes a raw node (the merge of list elements, then settling "Null") and gives every node of
// the result its parent link. Used by the document model; exposed for tests.
NodePtr summarizeTree(const NodePtr& rawRoot, SummarizeOptions options = {});

// Merges two nodes of one position, as the summarizing does. `a` is changed in place when nothing
// else holds it (pass it moved), which is indistinguishable from the copy the rules describe.
NodePtr mergeNodes(NodePtr a, const NodePtr& b, SummarizeOptions options = {});

}  // namespace generator::internal
