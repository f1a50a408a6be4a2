#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generator/json_def.h"

namespace generator {

// The class collection of a summarized tree: the distinct object structures below the root, in
// the order they are met, each kept the first time its structure appears at a level.
//
// The collection is computed once and reused by every lookup. Alongside it, the comparisons made
// against entries keyed "ios" while the candidates came from a list's element are kept, so that
// each lookup can report them again as a fresh computation would.
class ClassCollection {
  public:
    explicit ClassCollection(const ValueDef& root);

    const std::vector<const ValueDef*>& entries() const { return entries_; }

    // The outcomes of the "ios" comparisons, in order, as runs of equal results.
    const std::vector<std::pair<bool, std::uint64_t>>& iosComparisons() const { return ios_; }

    // The first entry with the same structure as `node`, or nullptr.
    const ValueDef* find(const ValueDef& node) const;

  private:
    std::vector<const ValueDef*> collect(const ValueDef& node);
    std::uint64_t signature(const ValueDef& node) const;
    void recordIos(bool result, std::uint64_t count);

    std::vector<const ValueDef*> entries_;
    std::vector<std::pair<bool, std::uint64_t>> ios_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> buckets_;
    mutable std::unordered_map<const ValueDef*, std::uint64_t> signatures_;
};

}  // namespace generator
