#pragma once

#include <memory>
#include <optional>
#include <string>

#include "generator/summarizer.h"
#include "generator/value_def.h"

namespace generator::internal {

// The document model: the raw tree of the decoded document and its summarized tree.
class JsonDef {
  public:
    // `rawRoot` is the raw tree as decoded (see JsonDecoder); it is summarized here.
    JsonDef(std::shared_ptr<const NameAffix> nameAffix, NodePtr rawRoot,
            std::optional<std::string> rootClassName, SummarizeOptions options = {});

    const NodePtr& summarizeStruct() const { return summarized_; }
    // Whether the document was a list without any element.
    bool rootWasEmptyList() const { return rootWasEmptyList_; }

  private:
    NodePtr summarized_;
    bool rootWasEmptyList_ = false;
};

}  // namespace generator::internal
