/*
 * Stamps the raw root with the class name, notes whether the document was an empty list, then
 * keeps the summarized tree.
 */
#include "generator/json_def.h"

#include <utility>

namespace generator::internal {

JsonDef::JsonDef(std::shared_ptr<const NameAffix> nameAffix, NodePtr rawRoot,
                 std::optional<std::string> rootClassName, SummarizeOptions options) {
    (void)nameAffix;  // the raw tree already carries the callback on every node
    if (rootClassName) {
        rawRoot->rootClassName = std::make_shared<const std::string>(std::move(*rootClassName));
    }
    const ValueDef::Elements* elements = rawRoot->elements();
    // A presummarized list may no longer hold its elements, so its emptyInDocument flag decides
    // instead of counting them.
    rootWasEmptyList_ =
        rawRoot->type == ClassType::List &&
        (rawRoot->presummarized ? rawRoot->emptyInDocument : (!elements || elements->empty()));
    summarized_ = summarizeTree(rawRoot, options);
}

}  // namespace generator::internal
