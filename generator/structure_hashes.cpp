/*
 * Computes structure signatures of nodes and hashes of nodes under patterns of reduced places.
 * signature walks a node once and caches its coarse hash, fine hash and plain flag, keyed by the
 * node's address. openPattern records the node's topmost open places in the shared place tree and
 * interns them as a sorted pattern. unite merges two patterns, keeps only their topmost places and
 * caches the result per pair. hashWith rehashes a node with a pattern's places and everything at
 * or past a cut reduced to their class, reusing cached fine hashes where nothing below is reduced.
 */
#include "generator/structure_hashes.h"

#include <algorithm>
#include <iterator>

namespace generator::internal {

namespace {

// How the structural comparison treats a node. Two nodes compare member by member when both
// have member maps, element by element when both are lists with an element, and otherwise by
// type alone. So a leaf equals leaves of its type, a list with an element equals lists with an
// equal element and lists without one, and a member map (of an object, or kept by a "dynamic"
// node) equals member maps with the same names and equal members. An open node matches
// structures that differ among themselves: a list without element matches every list, and a
// "dynamic" node without member map every other "dynamic" node, whatever it holds.
enum class Kind { Leaf, List, Map, Open };

// A list without an element is open. A member map counts as Map only on an object or dynamic node,
// and on any other type it is Open. An object or dynamic node without a map is also Open.
Kind kindOf(const ValueDef& node) {
    if (node.type == ClassType::List) {
        return node.firstElement() ? Kind::List : Kind::Open;
    }
    if (node.memberMap()) {
        const bool mapType = node.type == ClassType::Object || node.type == ClassType::Dynamic;
        return mapType ? Kind::Map : Kind::Open;
    }
    if (node.type == ClassType::Dynamic || node.type == ClassType::Object) {
        return Kind::Open;
    }
    return Kind::Leaf;
}

// A class that two structurally equal nodes always share: lists, member maps and "dynamic"
// nodes, or a scalar type.
std::uint64_t memberClass(const ValueDef& node) {
    if (node.type == ClassType::List) {
        return 1;
    }
    if (node.memberMap() || node.type == ClassType::Dynamic || node.type == ClassType::Object) {
        return 2;
    }
    // Scalar classes start at 3, so they never collide with the list class (1) or the map and
    // dynamic class (2).
    return 3 + static_cast<std::uint64_t>(node.type);
}

std::uint64_t nameHash(std::string_view name) {
    return std::hash<std::string_view>()(name);
}

// The parts of a structure hash. An open node, or any node at a place a search leaves out,
// counts only with its class.
std::uint64_t classHash(const ValueDef& node) {
    return hashMix(0x300 + memberClass(node));
}
std::uint64_t leafHash(const ValueDef& node) {
    return hashMix(0x100 + static_cast<std::uint64_t>(node.type));
}
std::uint64_t listHash(std::uint64_t element) {
    return hashMix(element + 0x51);
}
std::uint64_t memberTerm(std::string_view name, std::uint64_t member) {
    // Member terms are summed in signature and hashAt, so member order never changes a map's hash.
    return hashMix(nameHash(name) ^ hashMix(member));
}
std::uint64_t mapHash(std::uint64_t memberTerms, std::size_t size) {
    return hashMix(memberTerms + size + 0x9e3779b97f4a7c15ULL);
}

}  // namespace

// Place 0 is the root place. Pattern 0 is the empty, plain pattern; it is registered under the
// hash of an empty list, so intern returns it instead of adding a duplicate.
StructureHashes::StructureHashes() {
    paths_.emplace_back();
    patterns_.push_back(Pattern{});
    patternIds_[hashPaths({})].push_back(kPlainPattern);
}

const StructureHashes::Signature& StructureHashes::signature(const ValueDef& node) {
    auto cached = signatures_.find(&node);
    if (cached != signatures_.end()) {
        return cached->second;
    }
    Signature result;
    const Kind kind = kindOf(node);
    if (const MemberMap* map = node.memberMap()) {
        std::uint64_t coarse = 0;
        std::uint64_t fine = 0;
        for (const MemberMap::Member& member : map->members()) {
            // The coarse hash uses only names and member classes, not members' signatures, so
            // structurally equal maps agree on it even when their open members differ further
            // down.
            coarse += hashMix(nameHash(*member.key) * 16 + memberClass(*member.node));
            // References into an unordered_map survive rehashing, so `below` stays valid across
            // the recursive inserts.
            const Signature& below = signature(*member.node);
            fine += memberTerm(*member.key, below.fine);
            result.plain = result.plain && below.plain;
        }
        result.coarse = hashMix(coarse + map->size());
        result.fine = mapHash(fine, map->size());
    } else if (kind == Kind::List) {
        const Signature& below = signature(*node.firstElement());
        result.fine = listHash(below.fine);
        result.plain = below.plain;
        // Every list has coarse hash 1 whatever its element, since a list with an element equals a
        // list without one.
        result.coarse = 1;
    } else {
        result.fine = kind == Kind::Leaf ? leafHash(node) : classHash(node);
        result.coarse = node.type == ClassType::List ? 1 : result.fine;
    }
    // An open node's fine hash is its class alone. This replaces any map hash computed above for a
    // member map on a non-map type, and such a node is never plain.
    if (kind == Kind::Open) {
        result.fine = classHash(node);
        result.plain = false;
    }
    return signatures_.emplace(&node, result).first->second;
}

std::uint32_t StructureHashes::openPattern(const ValueDef& node) {
    // signature guarantees the entry exists; find is then used because signature returns only a
    // const reference.
    signature(node);
    Signature& known = signatures_.find(&node)->second;
    if (known.open == kNoPattern) {
        if (known.plain) {
            known.open = kPlainPattern;
        } else {
            std::vector<std::uint32_t> open;
            collectOpen(node, kRootPath, open);
            // Sorting makes equal sets intern to the same pattern and lets unite merge two
            // patterns with set_union.
            std::sort(open.begin(), open.end());
            known.open = intern(std::move(open));
        }
    }
    return known.open;
}

std::uint32_t StructureHashes::unite(std::uint32_t a, std::uint32_t b) {
    // When the patterns are the same or b is plain, a already covers both. The key orders the
    // pair, so unite(a, b) and unite(b, a) share one cache entry.
    if (a == b || b == kPlainPattern) {
        return a;
    }
    if (a == kPlainPattern) {
        return b;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
    auto cached = unions_.find(key);
    if (cached != unions_.end()) {
        return cached->second;
    }
    std::vector<std::uint32_t> both;
    std::set_union(patterns_[a].paths.begin(), patterns_[a].paths.end(), patterns_[b].paths.begin(),
                   patterns_[b].paths.end(), std::back_inserter(both));
    const std::unordered_set<std::uint32_t> all(both.begin(), both.end());
    std::vector<std::uint32_t> topmost;
    // A place lying below another place of the union is dropped, because reducing the upper place
    // already hides it. For example, m united with m.k gives just m.
    for (std::uint32_t path : both) {
        bool covered = false;
        for (std::uint32_t up = paths_[path].parent; up != kNoPath && !covered;
             up = paths_[up].parent) {
            covered = all.count(up) != 0;
        }
        if (!covered) {
            topmost.push_back(path);
        }
    }
    const std::uint32_t id = intern(std::move(topmost));
    unions_.emplace(key, id);
    return id;
}

std::uint64_t StructureHashes::hashWith(const ValueDef& node, std::uint32_t pattern,
                                        std::uint32_t cut) {
    // With no reduced places and no cut, hashAt would return the cached fine hash anyway, so it is
    // returned directly.
    if (pattern == kPlainPattern && cut == kNoDepth) {
        return signature(node).fine;
    }
    return hashAt(node, kRootPath, 0, patterns_[pattern], cut);
}

std::uint32_t StructureHashes::memberPath(std::uint32_t path, std::string_view name) const {
    // Below a place no pattern reached, every place is unreached too.
    if (path == kNoPath) {
        return kNoPath;
    }
    const auto& members = paths_[path].members;
    auto it = members.find(name);
    return it == members.end() ? kNoPath : it->second;
}

void StructureHashes::addPath(std::uint32_t parent) {
    PathNode& node = paths_.emplace_back();
    node.parent = parent;
    // paths_ is a deque, so adding a place at the back leaves references to existing places valid.
    // The root is at depth 0.
    node.depth = paths_[parent].depth + 1;
}

std::uint32_t StructureHashes::addMemberPath(std::uint32_t path, std::string_view name) {
    auto it = paths_[path].members.find(name);
    if (it != paths_[path].members.end()) {
        return it->second;
    }
    // The new place's number is its index in paths_, taken before it is added.
    const auto id = static_cast<std::uint32_t>(paths_.size());
    addPath(path);
    paths_[path].members.emplace(std::string(name), id);
    return id;
}

std::uint32_t StructureHashes::addElementPath(std::uint32_t path) {
    if (paths_[path].element == kNoPath) {
        const auto id = static_cast<std::uint32_t>(paths_.size());
        addPath(path);
        paths_[path].element = id;
    }
    return paths_[path].element;
}

void StructureHashes::collectOpen(const ValueDef& node, std::uint32_t path,
                                  std::vector<std::uint32_t>& out) {
    const Kind kind = kindOf(node);
    // An open node's place is recorded and nothing below it is, which keeps the list topmost.
    if (kind == Kind::Open) {
        out.push_back(path);
        return;
    }
    if (signature(node).plain) {
        return;
    }
    if (kind == Kind::Map) {
        for (const MemberMap::Member& member : node.memberMap()->members()) {
            // Plain members are skipped, so the place tree only grows along the ways that lead to
            // open nodes.
            if (!signature(*member.node).plain) {
                collectOpen(*member.node, addMemberPath(path, *member.key), out);
            }
        }
    } else if (kind == Kind::List) {
        collectOpen(*node.firstElement(), addElementPath(path), out);
    }
}

std::uint64_t StructureHashes::hashPaths(const std::vector<std::uint32_t>& paths) {
    std::uint64_t h = hashMix(paths.size());
    for (std::uint32_t path : paths) {
        h = hashMix(h ^ path) + 0x9e3779b97f4a7c15ULL;
    }
    return h;
}

std::uint32_t StructureHashes::intern(std::vector<std::uint32_t> paths) {
    // Patterns are bucketed by the hash of their place list. The bucket is scanned for an equal
    // list, so a hash collision costs only a comparison.
    std::vector<std::uint32_t>& ids = patternIds_[hashPaths(paths)];
    for (std::uint32_t id : ids) {
        if (patterns_[id].paths == paths) {
            return id;
        }
    }
    Pattern pattern;
    pattern.reduced.insert(paths.begin(), paths.end());
    for (std::uint32_t path : paths) {
        // Marks each ancestor of every place as above. The walk stops at the first ancestor
        // already marked, because that ancestor's own ancestors were marked along with it.
        for (std::uint32_t up = paths_[path].parent;
             up != kNoPath && pattern.above.insert(up).second; up = paths_[up].parent) {
        }
    }
    pattern.paths = std::move(paths);
    const auto id = static_cast<std::uint32_t>(patterns_.size());
    patterns_.push_back(std::move(pattern));
    ids.push_back(id);
    return id;
}

std::uint64_t StructureHashes::hashAt(const ValueDef& node, std::uint32_t path, std::uint32_t depth,
                                      const Pattern& pattern, std::uint32_t cut) {
    // At or past the cut, or on a reduced place, only the node's class counts.
    if (depth >= cut || (path != kNoPath && pattern.reduced.count(path) != 0)) {
        return classHash(node);
    }
    // With no cut and no pattern place below this one, the cached fine hash stands in for a full
    // walk.
    if (cut == kNoDepth && (path == kNoPath || pattern.above.count(path) == 0)) {
        return signature(node).fine;
    }
    switch (kindOf(node)) {
        case Kind::Map: {
            std::uint64_t terms = 0;
            const MemberMap& map = *node.memberMap();
            for (const MemberMap::Member& member : map.members()) {
                // Member places are only looked up here, never added. A name no pattern used
                // yields kNoPath, and its whole subtree then hashes as unreached.
                terms += memberTerm(*member.key, hashAt(*member.node, memberPath(path, *member.key),
                                                        depth + 1, pattern, cut));
            }
            return mapHash(terms, map.size());
        }
        case Kind::List:
            return listHash(
                hashAt(*node.firstElement(), elementPath(path), depth + 1, pattern, cut));
        // Leaves, and open nodes that are not reduced here, fall back to their fine hash; for an
        // open node that is already its class.
        default:
            return signature(node).fine;
    }
}

}  // namespace generator::internal
