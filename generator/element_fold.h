#pragma once

#include <optional>

#include "generator/summarizer.h"

namespace generator::internal {

// Summarizes one list element by element as the elements arrive, with the same merges in the
// same order as summarizing the finished list. The decoder uses it for lists that stand in no
// other list, so that a large list never exists whole in memory.
class ElementFold {
  public:
    explicit ElementFold(SummarizeOptions options = {}) : options_(options) {}

    void add(const NodePtr& element);
    // The summarized list: a copy of `list` (a list node whose elements went to add) with the
    // folded element, marked as summarized.
    NodePtr finish(const ValueDef& list);

  private:
    SummarizeOptions options_;
    NodePtr acc_;
    std::optional<ClassType> elementType_;
    bool any_ = false;
    bool stopped_ = false;
};

}  // namespace generator::internal
