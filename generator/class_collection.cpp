#include "generator/class_collection.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>

namespace generator {

namespace {

constexpr std::uint32_t kNoPath = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kRootPath = 0;
constexpr std::uint32_t kNoDepth = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kPlainPattern = 0;
constexpr std::uint32_t kNoPattern = std::numeric_limits<std::uint32_t>::max();

// Up to this many groups share a bucket before searches narrow them down by walking the
// candidate; walking costs more than trying a few groups.
constexpr std::size_t kFewGroups = 8;
// A group keeps at most this many views that reduce exactly the places a candidate is open at;
// other candidates use a view cut off at a depth.
constexpr std::size_t kMaxExactViews = 16;

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb33fe49a5a53ULL;
    x ^= x >> 33;
    return x;
}

// How the structural comparison treats a node. Two nodes compare member by member when both
// have member maps, element by element when both are lists with an element, and otherwise by
// type alone. So a leaf equals leaves of its type, a list with an element equals lists with an
// equal element and lists without one, and a member map (of an object, or kept by a "dynamic"
// node) equals member maps with the same names and equal members. An open node matches
// structures that differ among themselves: a list without element matches every list, and a
// "dynamic" node without member map every other "dynamic" node, whatever it holds.
enum class Kind { Leaf, List, Map, Open };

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
    return 3 + static_cast<std::uint64_t>(node.type);
}

std::uint64_t nameHash(std::string_view name) {
    return std::hash<std::string_view>()(name);
}

// The parts of a structure hash. An open node, or any node at a place a search leaves out,
// counts only with its class.
std::uint64_t classHash(const ValueDef& node) {
    return mix(0x300 + memberClass(node));
}
std::uint64_t leafHash(const ValueDef& node) {
    return mix(0x100 + static_cast<std::uint64_t>(node.type));
}
std::uint64_t listHash(std::uint64_t element) {
    return mix(element + 0x51);
}
std::uint64_t memberTerm(std::string_view name, std::uint64_t member) {
    return mix(nameHash(name) ^ mix(member));
}
std::uint64_t mapHash(std::uint64_t memberTerms, std::size_t size) {
    return mix(memberTerms + size + 0x9e3779b97f4a7c15ULL);
}

struct NameHasher {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>()(name);
    }
};

}  // namespace

// Structure hashes of nodes and the places below a node where it is open.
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
class ClassCollection::Structures {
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

    Structures() {
        paths_.emplace_back();
        patterns_.push_back(Pattern{});
        patternIds_[hashPaths({})].push_back(kPlainPattern);
    }

    const Signature& signature(const ValueDef& node) {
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
                coarse += mix(nameHash(*member.key) * 16 + memberClass(*member.node));
                const Signature& below = signature(*member.node);
                fine += memberTerm(*member.key, below.fine);
                result.plain = result.plain && below.plain;
            }
            result.coarse = mix(coarse + map->size());
            result.fine = mapHash(fine, map->size());
        } else if (kind == Kind::List) {
            const Signature& below = signature(*node.firstElement());
            result.fine = listHash(below.fine);
            result.plain = below.plain;
            result.coarse = 1;
        } else {
            result.fine = kind == Kind::Leaf ? leafHash(node) : classHash(node);
            result.coarse = node.type == ClassType::List ? 1 : result.fine;
        }
        if (kind == Kind::Open) {
            result.fine = classHash(node);
            result.plain = false;
        }
        return signatures_.emplace(&node, result).first->second;
    }

    // The open places of `node`, as a pattern.
    std::uint32_t openPattern(const ValueDef& node) {
        signature(node);
        Signature& known = signatures_.find(&node)->second;
        if (known.open == kNoPattern) {
            if (known.plain) {
                known.open = kPlainPattern;
            } else {
                std::vector<std::uint32_t> open;
                collectOpen(node, kRootPath, open);
                std::sort(open.begin(), open.end());
                known.open = intern(std::move(open));
            }
        }
        return known.open;
    }

    const Pattern& pattern(std::uint32_t id) const { return patterns_[id]; }

    // The pattern that reduces the places of both `a` and `b`.
    std::uint32_t unite(std::uint32_t a, std::uint32_t b) {
        if (a == b || b == kPlainPattern) {
            return a;
        }
        if (a == kPlainPattern) {
            return b;
        }
        const std::uint64_t key =
            (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
        auto cached = unions_.find(key);
        if (cached != unions_.end()) {
            return cached->second;
        }
        std::vector<std::uint32_t> both;
        std::set_union(patterns_[a].paths.begin(), patterns_[a].paths.end(),
                       patterns_[b].paths.begin(), patterns_[b].paths.end(),
                       std::back_inserter(both));
        const std::unordered_set<std::uint32_t> all(both.begin(), both.end());
        std::vector<std::uint32_t> topmost;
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

    // The structure hash of `node` with the places of `pattern` reduced to their class, and
    // with them every place at depth `cut` or deeper (the node itself is at depth 0).
    std::uint64_t hashWith(const ValueDef& node, std::uint32_t pattern, std::uint32_t cut) {
        if (pattern == kPlainPattern && cut == kNoDepth) {
            return signature(node).fine;
        }
        return hashAt(node, kRootPath, 0, patterns_[pattern], cut);
    }

    std::uint32_t depth(std::uint32_t path) const { return paths_[path].depth; }
    std::uint32_t parent(std::uint32_t path) const { return paths_[path].parent; }

    // The place of member `name` below `path`, or kNoPath when no pattern has used it.
    std::uint32_t memberPath(std::uint32_t path, std::string_view name) const {
        if (path == kNoPath) {
            return kNoPath;
        }
        const auto& members = paths_[path].members;
        auto it = members.find(name);
        return it == members.end() ? kNoPath : it->second;
    }
    std::uint32_t elementPath(std::uint32_t path) const {
        return path == kNoPath ? kNoPath : paths_[path].element;
    }

  private:
    struct PathNode {
        std::uint32_t parent = kNoPath;
        std::uint32_t depth = 0;
        std::uint32_t element = kNoPath;
        std::unordered_map<std::string, std::uint32_t, NameHasher, std::equal_to<>> members;
    };

    void addPath(std::uint32_t parent) {
        PathNode& node = paths_.emplace_back();
        node.parent = parent;
        node.depth = paths_[parent].depth + 1;
    }

    std::uint32_t addMemberPath(std::uint32_t path, std::string_view name) {
        auto it = paths_[path].members.find(name);
        if (it != paths_[path].members.end()) {
            return it->second;
        }
        const auto id = static_cast<std::uint32_t>(paths_.size());
        addPath(path);
        paths_[path].members.emplace(std::string(name), id);
        return id;
    }

    std::uint32_t addElementPath(std::uint32_t path) {
        if (paths_[path].element == kNoPath) {
            const auto id = static_cast<std::uint32_t>(paths_.size());
            addPath(path);
            paths_[path].element = id;
        }
        return paths_[path].element;
    }

    void collectOpen(const ValueDef& node, std::uint32_t path, std::vector<std::uint32_t>& out) {
        const Kind kind = kindOf(node);
        if (kind == Kind::Open) {
            out.push_back(path);
            return;
        }
        if (signature(node).plain) {
            return;
        }
        if (kind == Kind::Map) {
            for (const MemberMap::Member& member : node.memberMap()->members()) {
                if (!signature(*member.node).plain) {
                    collectOpen(*member.node, addMemberPath(path, *member.key), out);
                }
            }
        } else if (kind == Kind::List) {
            collectOpen(*node.firstElement(), addElementPath(path), out);
        }
    }

    static std::uint64_t hashPaths(const std::vector<std::uint32_t>& paths) {
        std::uint64_t h = mix(paths.size());
        for (std::uint32_t path : paths) {
            h = mix(h ^ path) + 0x9e3779b97f4a7c15ULL;
        }
        return h;
    }

    std::uint32_t intern(std::vector<std::uint32_t> paths) {
        std::vector<std::uint32_t>& ids = patternIds_[hashPaths(paths)];
        for (std::uint32_t id : ids) {
            if (patterns_[id].paths == paths) {
                return id;
            }
        }
        Pattern pattern;
        pattern.reduced.insert(paths.begin(), paths.end());
        for (std::uint32_t path : paths) {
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

    // `path` is the node's place, or kNoPath for a place that no pattern reaches.
    std::uint64_t hashAt(const ValueDef& node, std::uint32_t path, std::uint32_t depth,
                         const Pattern& pattern, std::uint32_t cut) {
        if (depth >= cut || (path != kNoPath && pattern.reduced.count(path) != 0)) {
            return classHash(node);
        }
        if (cut == kNoDepth && (path == kNoPath || pattern.above.count(path) == 0)) {
            return signature(node).fine;
        }
        switch (kindOf(node)) {
            case Kind::Map: {
                std::uint64_t terms = 0;
                const MemberMap& map = *node.memberMap();
                for (const MemberMap::Member& member : map.members()) {
                    terms +=
                        memberTerm(*member.key, hashAt(*member.node, memberPath(path, *member.key),
                                                       depth + 1, pattern, cut));
                }
                return mapHash(terms, map.size());
            }
            case Kind::List:
                return listHash(
                    hashAt(*node.firstElement(), elementPath(path), depth + 1, pattern, cut));
            default:
                return signature(node).fine;
        }
    }

    std::unordered_map<const ValueDef*, Signature> signatures_;
    std::deque<PathNode> paths_;
    std::deque<Pattern> patterns_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> patternIds_;
    std::unordered_map<std::uint64_t, std::uint32_t> unions_;
};

namespace {

std::uint64_t keyOf(std::uint64_t view, std::uint64_t hash) {
    return mix(view ^ mix(hash + 0x2545f4914f6cdd1dULL));
}

}  // namespace

ClassCollection::ClassCollection(const ValueDef& root)
    : structures_(std::make_unique<Structures>()) {
    entries_ = collect(root);
    index_ = std::make_unique<Index>(*structures_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_->add(i, entries_);
    }
}

ClassCollection::~ClassCollection() = default;

ClassCollection::Index::Index(Structures& structures) : structures_(structures) {}

ClassCollection::Index::~Index() = default;

ClassCollection::Index::Group& ClassCollection::Index::groupFor(Bucket& bucket, bool fresh,
                                                                std::uint64_t coarse,
                                                                std::uint32_t pattern) {
    const std::uint64_t key = mix(coarse ^ mix(pattern + 0x7f4a7c15ULL));
    if (fresh) {
        bucket.first.pattern = pattern;
        bucket.first.key = key;
        return bucket.first;
    }
    if (bucket.anchors) {
        auto known = bucket.anchors->byPattern.find(pattern);
        if (known != bucket.anchors->byPattern.end()) {
            return bucket[known->second];
        }
    } else {
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            if (bucket[i].pattern == pattern) {
                return bucket[i];
            }
        }
    }
    const std::size_t index = bucket.size();
    Group& group = bucket.more.emplace_back();
    group.pattern = pattern;
    group.key = key;
    if (bucket.anchors) {
        anchor(bucket, index);
    } else if (bucket.size() > kFewGroups) {
        bucket.anchors = std::make_unique<Anchors>();
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            anchor(bucket, i);
        }
    }
    return bucket[index];
}

void ClassCollection::Index::anchor(Bucket& bucket, std::size_t index) {
    Anchors& anchors = *bucket.anchors;
    const std::uint32_t pattern = bucket[index].pattern;
    anchors.byPattern.emplace(pattern, index);
    if (pattern == kPlainPattern) {
        anchors.plain.push_back(index);
        return;
    }
    // The least used place, the deepest among equals: the one that tells groups apart best.
    std::uint32_t chosen = kNoPath;
    std::size_t chosenUse = 0;
    for (std::uint32_t path : structures_.pattern(pattern).paths) {
        auto at = anchors.at.find(path);
        const std::size_t use = at == anchors.at.end() ? 0 : at->second.size();
        if (chosen == kNoPath || use < chosenUse ||
            (use == chosenUse && structures_.depth(path) >= structures_.depth(chosen))) {
            chosen = path;
            chosenUse = use;
        }
    }
    anchors.at[chosen].push_back(index);
    for (std::uint32_t up = structures_.parent(chosen); up != kNoPath;
         up = structures_.parent(up)) {
        anchors.below[up].push_back(index);
    }
}

void ClassCollection::Index::add(std::size_t position,
                                 const std::vector<const ValueDef*>& entries) {
    const ValueDef& entry = *entries[position];
    const Structures::Signature& signature = structures_.signature(entry);
    auto [bucket, fresh] = buckets_.try_emplace(signature.coarse);
    Group& group =
        groupFor(bucket->second, fresh, signature.coarse, structures_.openPattern(entry));
    group.positions.push_back(position);
    positions_[keyOf(group.key, signature.fine)].push_back(position);
    if (group.views) {
        for (const View& view : group.views->all) {
            positions_[keyOf(view.key, structures_.hashWith(entry, view.pattern, view.cut))]
                .push_back(position);
        }
    }
}

void ClassCollection::Index::eligibleGroups(const Bucket& bucket, const ValueDef& candidate,
                                            std::vector<std::size_t>& out) const {
    const Anchors& anchors = *bucket.anchors;
    out = anchors.plain;
    auto take = [&](const std::unordered_map<std::uint32_t, std::vector<std::size_t>>& anchored,
                    std::uint32_t path) {
        auto it = anchored.find(path);
        if (it != anchored.end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
        }
    };
    // Follows the candidate along the numbered places; each group is met at most once.
    auto walk = [&](auto& self, const ValueDef& node, std::uint32_t path) -> void {
        take(anchors.at, path);
        if (const MemberMap* map = node.memberMap()) {
            for (const MemberMap::Member& member : map->members()) {
                const std::uint32_t child = structures_.memberPath(path, *member.key);
                if (child != kNoPath) {
                    self(self, *member.node, child);
                }
            }
        } else if (node.type == ClassType::List && node.firstElement()) {
            const std::uint32_t child = structures_.elementPath(path);
            if (child != kNoPath) {
                self(self, *node.firstElement(), child);
            }
        } else {
            take(anchors.below, path);
        }
    };
    walk(walk, candidate, kRootPath);
}

std::ptrdiff_t ClassCollection::Index::firstInGroup(Group& group, const ValueDef& candidate,
                                                    std::uint32_t candidatePattern,
                                                    std::size_t limit,
                                                    const std::vector<const ValueDef*>& entries) {
    auto firstUnder = [&](std::uint64_t key) -> std::ptrdiff_t {
        auto same = positions_.find(key);
        if (same == positions_.end()) {
            return -1;
        }
        const Positions& positions = same->second;
        for (std::size_t i = 0; i < positions.size() && positions[i] < limit; ++i) {
            if (entries[positions[i]]->isStructSame(candidate)) {
                return static_cast<std::ptrdiff_t>(positions[i]);
            }
        }
        return -1;
    };
    if (group.pattern == candidatePattern) {
        return firstUnder(keyOf(group.key, structures_.signature(candidate).fine));
    }
    const std::uint32_t wider = structures_.unite(group.pattern, candidatePattern);
    if (wider == group.pattern) {
        return firstUnder(keyOf(group.key, structures_.hashWith(candidate, wider, kNoDepth)));
    }
    // The candidate is open where these entries are not. A pattern asked for again gets a view
    // of its own; otherwise the view cuts the entries off at the shallowest such place.
    if (!group.views) {
        group.views = std::make_unique<Views>();
    }
    Views& views = *group.views;
    std::uint32_t pattern = wider;
    std::uint32_t cut = kNoDepth;
    const bool exact = ++views.asked[wider] >= 2 && views.exact < kMaxExactViews;
    if (!exact) {
        const Structures::Pattern& own = structures_.pattern(group.pattern);
        for (std::uint32_t path : structures_.pattern(wider).paths) {
            if (own.reduced.count(path) == 0) {
                cut = std::min(cut, structures_.depth(path));
            }
        }
        pattern = group.pattern;
    }
    const View* view = nullptr;
    for (const View& existing : views.all) {
        if (existing.pattern == pattern && existing.cut == cut) {
            view = &existing;
            break;
        }
    }
    if (!view) {
        View& added = views.all.emplace_back();
        added.pattern = pattern;
        added.cut = cut;
        added.key = mix(group.key + mix((static_cast<std::uint64_t>(pattern) << 32) | cut));
        if (cut == kNoDepth) {
            ++views.exact;
        }
        for (std::size_t i = 0; i < group.positions.size(); ++i) {
            const std::size_t position = group.positions[i];
            positions_[keyOf(added.key, structures_.hashWith(*entries[position], pattern, cut))]
                .push_back(position);
        }
        view = &added;
    }
    return firstUnder(keyOf(view->key, structures_.hashWith(candidate, pattern, cut)));
}

std::ptrdiff_t ClassCollection::Index::firstMatch(const ValueDef& candidate,
                                                  const std::vector<const ValueDef*>& entries) {
    auto bucket = buckets_.find(structures_.signature(candidate).coarse);
    if (bucket == buckets_.end()) {
        return -1;
    }
    const std::uint32_t pattern = structures_.openPattern(candidate);
    Bucket& groups = bucket->second;
    std::size_t best = std::numeric_limits<std::size_t>::max();
    auto search = [&](std::size_t index) {
        Group& group = groups[index];
        if (group.positions[0] < best) {
            const std::ptrdiff_t match = firstInGroup(group, candidate, pattern, best, entries);
            if (match >= 0) {
                best = static_cast<std::size_t>(match);
            }
        }
    };
    if (groups.anchors) {
        std::vector<std::size_t> eligible;
        eligibleGroups(groups, candidate, eligible);
        for (std::size_t index : eligible) {
            search(index);
        }
    } else {
        for (std::size_t index = 0; index < groups.size(); ++index) {
            search(index);
        }
    }
    return best == std::numeric_limits<std::size_t>::max() ? -1 : static_cast<std::ptrdiff_t>(best);
}

void ClassCollection::recordIos(bool result, std::uint64_t count) {
    if (count == 0) {
        return;
    }
    if (!ios_.empty() && ios_.back().first == result) {
        ios_.back().second += count;
    } else {
        ios_.emplace_back(result, count);
    }
}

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

    // iosBefore[i] counts the "ios" entries among the first i entries: how many "ios"
    // comparisons a search that ends at entry i has made before it.
    std::vector<const ValueDef*> collection;
    Index index(*structures_);
    std::vector<std::uint64_t> iosBefore{0};
    auto append = [&](const ValueDef* entry) {
        iosBefore.push_back(iosBefore.back() + (entry->key && *entry->key == "ios" ? 1 : 0));
        collection.push_back(entry);
        index.add(collection.size() - 1, collection);
    };
    if (node.type == ClassType::Object && node.parent) {
        append(&node);
    }
    for (const ValueDef* candidate : candidates) {
        const std::ptrdiff_t match = index.firstMatch(*candidate, collection);
        if (fromListElement) {
            if (match < 0) {
                recordIos(false, iosBefore.back());
            } else {
                const auto position = static_cast<std::size_t>(match);
                recordIos(false, iosBefore[position]);
                const ValueDef& found = *collection[position];
                if (found.key && *found.key == "ios") {
                    recordIos(true, 1);
                }
            }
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
    found_.emplace(&node, found);
    return found;
}

}  // namespace generator
