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
    // What is known about a node's structure without comparing it: `coarse` is equal for any two
    // structurally equal objects. A node is `plain` when nothing below it can match more than one
    // structure (no "dynamic" node, no list without element); two plain objects are structurally
    // equal only when their `fine` hashes are equal too.
    struct Signature {
        std::uint64_t coarse = 0;
        std::uint64_t fine = 0;
        bool plain = true;
    };

    // Entries of one collection, indexed by signature, searched in collection order.
    class Index {
      public:
        void add(std::size_t position, const Signature& signature);
        // The position of the first entry structurally equal to `candidate`, or -1.
        std::ptrdiff_t firstMatch(const ValueDef& candidate, const Signature& signature,
                                  const std::vector<const ValueDef*>& entries) const;

      private:
        struct Bucket {
            std::vector<std::size_t> all;
            std::vector<std::size_t> vague;  // entries that are not plain
            std::unordered_map<std::uint64_t, std::vector<std::size_t>> plain;
        };
        std::unordered_map<std::uint64_t, Bucket> buckets_;
    };

    std::vector<const ValueDef*> collect(const ValueDef& node);
    const Signature& signature(const ValueDef& node) const;
    void recordIos(bool result, std::uint64_t count);

    std::vector<const ValueDef*> entries_;
    std::vector<std::pair<bool, std::uint64_t>> ios_;
    Index index_;
    mutable std::unordered_map<const ValueDef*, Signature> signatures_;
};

}  // namespace generator
