/*
 * Folds list elements into one accumulated node as they arrive. It stops merging, and frees the
 * accumulator, once the merged type becomes Dynamic. finish turns that state into the summarized
 * list node.
 */
#include "generator/element_fold.h"

#include <utility>

namespace generator::internal {

void ElementFold::add(const NodePtr& element) {
    any_ = true;
    if (stopped_) {
        return;
    }
    // The first element is merged with itself, so even a single element passes through the same
    // merge as later ones.
    acc_ = acc_ ? mergeNodes(std::move(acc_), element, options_)
                : mergeNodes(element, element, options_);
    elementType_ = acc_->type;
    if (*elementType_ == ClassType::Dynamic) {
        stopped_ = true;
        acc_.reset();
    }
}

NodePtr ElementFold::finish(const ValueDef& list) {
    NodePtr result;
    // A list that received no elements becomes an empty Dynamic list and is flagged as empty in
    // the document.
    if (!any_) {
        result = list.copyWith(ClassType::List, ValueDef::Children(ValueDef::Elements()),
                               ClassType::Dynamic);
    } else {
        ValueDef::Elements children;
        const ClassType elementType = stopped_ ? ClassType::Dynamic : *elementType_;
        if (elementType != ClassType::Dynamic) {
            children.push_back(std::move(acc_));
        }
        result =
            list.copyWith(ClassType::List, ValueDef::Children(std::move(children)), elementType);
    }
    result->presummarized = true;
    result->emptyInDocument = !any_;
    return result;
}

}  // namespace generator::internal
