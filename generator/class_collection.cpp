/*
 * Builds the class collection from the bottom up and answers lookups into it. collect gathers the
 * candidates of a node's children (a list's first element, or each map member). It puts the node
 * itself first when it is a non-root object, and keeps a candidate only if no earlier entry at
 * this level has the same structure. The constructor indexes the finished entries once more for
 * find, and every index shares one StructureHashes.
 */
#include "generator/class_collection.h"

namespace generator::internal {

// structures_ must exist before collect runs, because the index of every level hashes through it.
ClassCollection::ClassCollection(const ValueDef& root)
    : structures_(std::make_unique<StructureHashes>()) {
    entries_ = collect(root);
    // The positions given to this index refer to entries_, so it can only be filled after collect
    // has returned.
    index_ = std::make_unique<CollectionIndex>(*structures_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_->add(i, entries_);
    }
}

ClassCollection::~ClassCollection() = default;

std::vector<const ValueDef*> ClassCollection::collect(const ValueDef& node) {
    std::vector<const ValueDef*> candidates;
    bool fromListElement = false;
    if (node.type == ClassType::List && node.firstElement()) {
        candidates = collect(*node.firstElement());
        fromListElement = true;
    } else if (const MemberMap* map = node.memberMap()) {
        for (const MemberMap::Member& member : map->members()) {
            std::vector<const ValueDef*> below = collect(*member.node);
            candidates.insert(candidates.end(), below.begin(), below.end());
        }
    }

    std::vector<const ValueDef*> collection;
    CollectionIndex index(*structures_);
    IosTrace::Level iosLevel;
    auto append = [&](const ValueDef* entry) {
        iosLevel.appended(*entry);
        collection.push_back(entry);
        index.add(collection.size() - 1, collection);
    };
    // The root is left out here; ClassNaming names it apart from the entries.
    if (node.type == ClassType::Object && node.parent) {
        append(&node);
    }
    for (const ValueDef* candidate : candidates) {
        const std::ptrdiff_t match = index.firstMatch(*candidate, collection);
        if (fromListElement) {
            // Only levels reached through a list element record their search outcomes in the
            // IosTrace.
            iosLevel.searched(match, ios_);
        }
        if (match < 0) {
            append(candidate);
        }
    }
    return collection;
}

const ValueDef* ClassCollection::find(const ValueDef& node) const {
    auto cached = found_.find(&node);
    if (cached != found_.end()) {
        return cached->second;
    }
    const std::ptrdiff_t match = index_->firstMatch(node, entries_);
    const ValueDef* found = match < 0 ? nullptr : entries_[static_cast<std::size_t>(match)];
    // Misses are cached as nullptr too, so each node is searched at most once; entries_ never
    // changes after construction, so cached answers stay valid.
    found_.emplace(&node, found);
    return found;
}

}  // namespace generator::internal
