#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "generator/collection_index.h"
#include "generator/ios_trace.h"
#include "generator/structure_hashes.h"
#include "generator/value_def.h"

namespace generator::internal {

// The class collection of a summarized tree: the distinct object structures below the root, in
// the order they are met, each kept the first time its structure appears at a level.
//
// The collection is computed once and reused by every lookup; its "ios" comparisons are kept in
// an IosTrace, so that each lookup can report them again as a fresh computation would.
class ClassCollection {
  public:
    explicit ClassCollection(const ValueDef& root);
    ~ClassCollection();
    ClassCollection(const ClassCollection&) = delete;
    ClassCollection& operator=(const ClassCollection&) = delete;

    const std::vector<const ValueDef*>& entries() const { return entries_; }

    const IosTrace& iosTrace() const { return ios_; }

    // The first entry with the same structure as `node`, or nullptr.
    const ValueDef* find(const ValueDef& node) const;

  private:
    std::vector<const ValueDef*> collect(const ValueDef& node);

    std::unique_ptr<StructureHashes> structures_;
    std::vector<const ValueDef*> entries_;
    IosTrace ios_;
    std::unique_ptr<CollectionIndex> index_;
    mutable std::unordered_map<const ValueDef*, const ValueDef*> found_;
};

}  // namespace generator::internal
