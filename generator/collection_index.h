#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "generator/structure_hashes.h"
#include "generator/value_def.h"

namespace generator::internal {

// Entries of one class collection, indexed by structure, searched in collection order. A search
// finds the first entry structurally equal to a candidate (ValueDef::isStructSame) without
// comparing the candidate with every entry.
class CollectionIndex {
  public:
    explicit CollectionIndex(StructureHashes& structures);
    ~CollectionIndex();
    CollectionIndex(const CollectionIndex&) = delete;
    CollectionIndex& operator=(const CollectionIndex&) = delete;
    void add(std::size_t position, const std::vector<const ValueDef*>& entries);
    // The position of the first entry structurally equal to `candidate`, or -1.
    std::ptrdiff_t firstMatch(const ValueDef& candidate,
                              const std::vector<const ValueDef*>& entries);

  private:
    // Entry positions in increasing order. Most lists hold one, so the first is kept inline.
    class Positions {
      public:
        void push_back(std::size_t position) {
            if (size_ == 0) {
                first_ = position;
            } else {
                more_.push_back(position);
            }
            ++size_;
        }
        std::size_t size() const { return size_; }
        std::size_t operator[](std::size_t i) const { return i == 0 ? first_ : more_[i - 1]; }

      private:
        std::size_t first_ = 0;
        std::size_t size_ = 0;
        std::vector<std::size_t> more_;
    };

    // A way of hashing the entries of one group: with a wider pattern than their own, maybe
    // cut off at a depth.
    struct View {
        std::uint32_t pattern = 0;
        std::uint32_t cut = 0;
        std::uint64_t key = 0;
    };

    // The views of a group, made when candidates that are open elsewhere ask for them.
    struct Views {
        std::vector<View> all;
        std::size_t exact = 0;
        std::unordered_map<std::uint32_t, std::uint32_t> asked;  // searches per pattern
    };

    // The entries of one bucket with one open pattern. They are found by their own structure
    // hash under the group's key, and by their hash in each view under the view's key.
    struct Group {
        std::uint32_t pattern = 0;
        std::uint64_t key = 0;
        Positions positions;
        std::unique_ptr<Views> views;
    };

    // Where the groups of a bucket with many groups are anchored, each group with open
    // places at one of them. A candidate can only match a group's entries if it reaches
    // that place, or stops above it at a node that compares by type alone.
    struct Anchors {
        std::unordered_map<std::uint32_t, std::size_t> byPattern;
        std::unordered_map<std::uint32_t, std::vector<std::size_t>> at;
        std::unordered_map<std::uint32_t, std::vector<std::size_t>> below;
        std::vector<std::size_t> plain;
    };

    // The entries of one coarse signature, grouped by their open pattern. Most buckets have
    // one group, kept inline.
    struct Bucket {
        std::size_t size() const { return more.size() + 1; }
        Group& operator[](std::size_t i) { return i == 0 ? first : more[i - 1]; }
        const Group& operator[](std::size_t i) const { return i == 0 ? first : more[i - 1]; }

        Group first;
        std::vector<Group> more;
        std::unique_ptr<Anchors> anchors;
    };

    Group& groupFor(Bucket& bucket, bool fresh, std::uint64_t coarse, std::uint32_t pattern);
    void anchor(Bucket& bucket, std::size_t group);
    void eligibleGroups(const Bucket& bucket, const ValueDef& candidate,
                        std::vector<std::size_t>& out) const;
    std::ptrdiff_t firstInGroup(Group& group, const ValueDef& candidate,
                                std::uint32_t candidatePattern, std::size_t limit,
                                const std::vector<const ValueDef*>& entries);

    StructureHashes& structures_;
    std::unordered_map<std::uint64_t, Bucket> buckets_;
    // Entry positions under a key made of their group, the view and their hash in it.
    std::unordered_map<std::uint64_t, Positions> positions_;
};

}  // namespace generator::internal
