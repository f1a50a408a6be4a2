#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generator/value_def.h"

namespace generator::internal {

// Numbered places (see StructureHashes) and patterns of them.
inline constexpr std::uint32_t kNoPath = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::uint32_t kRootPath = 0;
inline constexpr std::uint32_t kNoDepth = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::uint32_t kPlainPattern = 0;
inline constexpr std::uint32_t kNoPattern = std::numeric_limits<std::uint32_t>::max();

// Scrambles the bits of a hash value; the structure hashes and the index's keys are built from it.
inline std::uint64_t hashMix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb33fe49a5a53ULL;
    x ^= x >> 33;
    return x;
}

// Structure hashes of nodes and the places below a node where it is open, shared by every index
// of one class collection.
//
// A place is a path from the compared node down: member names and list elements. Paths live in
// one tree of numbered places shared by all nodes, so that "m.k" means the same number below
// every node. The open places of a node are the topmost places below it (or itself) whose node
// is open: the comparison never looks further down there.
//
// Two structurally equal nodes agree everywhere outside the open places of either. So their
// hashes are equal once both are hashed with every place open in either reduced to its class:
// that is the hash of a node "with a pattern". A node hashed with its own open places is its
// plain structure hash, `fine`.
class StructureHashes {
  public:
    struct Signature {
        // Equal for any two structurally equal nodes: member names and member classes.
        std::uint64_t coarse = 0;
        // The structure hash with the node's own open places reduced.
        std::uint64_t fine = 0;
        // Nothing open at or below the node.
        bool plain = true;
        // The node's open places as a pattern, once asked for.
        std::uint32_t open = kNoPattern;
    };

    // A set of places, none below another.
    struct Pattern {
        std::vector<std::uint32_t> paths;  // sorted
        std::unordered_set<std::uint32_t> reduced;
        std::unordered_set<std::uint32_t> above;  // places with one of `paths` strictly below
    };

    StructureHashes();

    const Signature& signature(const ValueDef& node);

    // The open places of `node`, as a pattern.
    std::uint32_t openPattern(const ValueDef& node);

    const Pattern& pattern(std::uint32_t id) const { return patterns_[id]; }

    // The pattern that reduces the places of both `a` and `b`.
    std::uint32_t unite(std::uint32_t a, std::uint32_t b);

    // The structure hash of `node` with the places of `pattern` reduced to their class, and
    // with them every place at depth `cut` or deeper (the node itself is at depth 0).
    std::uint64_t hashWith(const ValueDef& node, std::uint32_t pattern, std::uint32_t cut);

    std::uint32_t depth(std::uint32_t path) const { return paths_[path].depth; }
    std::uint32_t parent(std::uint32_t path) const { return paths_[path].parent; }

    // The place of member `name` below `path`, or kNoPath when no pattern has used it.
    std::uint32_t memberPath(std::uint32_t path, std::string_view name) const;
    std::uint32_t elementPath(std::uint32_t path) const {
        return path == kNoPath ? kNoPath : paths_[path].element;
    }

  private:
    struct NameHasher {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    struct PathNode {
        std::uint32_t parent = kNoPath;
        std::uint32_t depth = 0;
        std::uint32_t element = kNoPath;
        std::unordered_map<std::string, std::uint32_t, NameHasher, std::equal_to<>> members;
    };

    void addPath(std::uint32_t parent);
    std::uint32_t addMemberPath(std::uint32_t path, std::string_view name);
    std::uint32_t addElementPath(std::uint32_t path);
    void collectOpen(const ValueDef& node, std::uint32_t path, std::vector<std::uint32_t>& out);
    static std::uint64_t hashPaths(const std::vector<std::uint32_t>& paths);
    std::uint32_t intern(std::vector<std::uint32_t> paths);
    // `path` is the node's place, or kNoPath for a place that no pattern reaches.
    std::uint64_t hashAt(const ValueDef& node, std::uint32_t path, std::uint32_t depth,
                         const Pattern& pattern, std::uint32_t cut);

    std::unordered_map<const ValueDef*, Signature> signatures_;
    std::deque<PathNode> paths_;
    std::deque<Pattern> patterns_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> patternIds_;
    std::unordered_map<std::uint64_t, std::uint32_t> unions_;
};

}  // namespace generator::internal
