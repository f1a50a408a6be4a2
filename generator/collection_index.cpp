/*
 * Indexes class-collection entries so that a candidate finds the earliest structurally equal entry
 * without comparing against each one. add files each entry in a bucket by coarse signature and in
 * a group by open pattern, storing its position under its group's key mixed with its fine hash,
 * and once more for each view the group has. firstMatch picks the bucket and tries either all of
 * its groups or only those its anchors allow; firstInGroup hashes the candidate the way that
 * group's entries were hashed, building a view on demand. Every hash hit is confirmed with
 * isStructSame. Entries must be added in increasing position order, which the early stops depend
 * on.
 */
#include "generator/collection_index.h"

#include <limits>

namespace generator::internal {

namespace {

// Up to this many groups share a bucket before searches narrow them down by walking the
// candidate; walking costs more than trying a few groups.
constexpr std::size_t kFewGroups = 8;
// A group keeps at most this many views that reduce exactly the places a candidate is open at;
// other candidates use a view cut off at a depth.
constexpr std::size_t kMaxExactViews = 16;

// Ties a position list to one group or view, so the same fine hash under two keys lands in
// different lists.
std::uint64_t keyOf(std::uint64_t view, std::uint64_t hash) {
    return hashMix(view ^ hashMix(hash + 0x2545f4914f6cdd1dULL));
}

}  // namespace

CollectionIndex::CollectionIndex(StructureHashes& structures) : structures_(structures) {}

CollectionIndex::~CollectionIndex() = default;

CollectionIndex::Group& CollectionIndex::groupFor(Bucket& bucket, bool fresh, std::uint64_t coarse,
                                                  std::uint32_t pattern) {
    const std::uint64_t key = hashMix(coarse ^ hashMix(pattern + 0x7f4a7c15ULL));
    // A fresh bucket's inline group is claimed directly; otherwise the pattern is found through
    // byPattern once anchors exist, or by a linear scan before that.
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

void CollectionIndex::anchor(Bucket& bucket, std::size_t index) {
    Anchors& anchors = *bucket.anchors;
    const std::uint32_t pattern = bucket[index].pattern;
    anchors.byPattern.emplace(pattern, index);
    // The plain pattern has no open place to anchor at, so plain groups are tried by every
    // candidate.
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
        // Ties on use go to the deeper path, and with >= a later path of the same depth replaces
        // an earlier one.
        if (chosen == kNoPath || use < chosenUse ||
            (use == chosenUse && structures_.depth(path) >= structures_.depth(chosen))) {
            chosen = path;
            chosenUse = use;
        }
    }
    // Filing the group under every ancestor as well lets eligibleGroups still find it when a
    // candidate stops higher up.
    anchors.at[chosen].push_back(index);
    for (std::uint32_t up = structures_.parent(chosen); up != kNoPath;
         up = structures_.parent(up)) {
        anchors.below[up].push_back(index);
    }
}

// The entry is hashed into each view its group already has, so views built by earlier searches
// stay complete.
void CollectionIndex::add(std::size_t position, const std::vector<const ValueDef*>& entries) {
    const ValueDef& entry = *entries[position];
    const StructureHashes::Signature& signature = structures_.signature(entry);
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

void CollectionIndex::eligibleGroups(const Bucket& bucket, const ValueDef& candidate,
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
            // A leaf ends the walk, so groups anchored anywhere below this path are taken here
            // rather than at their anchor.
            take(anchors.below, path);
        }
    };
    walk(walk, candidate, kRootPath);
}

// limit is the best match found in earlier groups, so only smaller positions are worth scanning.
std::ptrdiff_t CollectionIndex::firstInGroup(Group& group, const ValueDef& candidate,
                                             std::uint32_t candidatePattern, std::size_t limit,
                                             const std::vector<const ValueDef*>& entries) {
    auto firstUnder = [&](std::uint64_t key) -> std::ptrdiff_t {
        auto same = positions_.find(key);
        if (same == positions_.end()) {
            return -1;
        }
        const Positions& positions = same->second;
        // Positions rise, so the scan stops at limit; hash hits are rechecked with isStructSame,
        // so a collision costs time but never gives a wrong match.
        for (std::size_t i = 0; i < positions.size() && positions[i] < limit; ++i) {
            if (entries[positions[i]]->isStructSame(candidate)) {
                return static_cast<std::ptrdiff_t>(positions[i]);
            }
        }
        return -1;
    };
    if (group.pattern == candidatePattern) {
        // With the same pattern, the candidate is hashed exactly as the entries were in add.
        return firstUnder(keyOf(group.key, structures_.signature(candidate).fine));
    }
    const std::uint32_t wider = structures_.unite(group.pattern, candidatePattern);
    // The candidate is open only where the group already is, so hashing it with the group's
    // pattern compares it directly with the entries' own hashes.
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
    // The first search with a given wider pattern uses a cut view; later ones use an exact view of
    // that pattern, up to 16 exact views per group, after which cut views are used again.
    const bool exact = ++views.asked[wider] >= 2 && views.exact < kMaxExactViews;
    if (!exact) {
        const StructureHashes::Pattern& own = structures_.pattern(group.pattern);
        for (std::uint32_t path : structures_.pattern(wider).paths) {
            if (own.reduced.count(path) == 0) {
                // The cut is the depth of the shallowest place that is open in the wider pattern
                // but not reduced in the group's own; such places at depths 3 and 2 give a cut of
                // 2.
                cut = std::min(cut, structures_.depth(path));
            }
        }
        pattern = group.pattern;
    }
    const View* view = nullptr;
    // Views with the same pattern and cut are shared, so several wider patterns that come down to
    // one cut view index the group only once.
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
        added.key = hashMix(group.key + hashMix((static_cast<std::uint64_t>(pattern) << 32) | cut));
        if (cut == kNoDepth) {
            ++views.exact;
        }
        // A new view indexes every entry already in the group; entries added later reach it
        // through add.
        for (std::size_t i = 0; i < group.positions.size(); ++i) {
            const std::size_t position = group.positions[i];
            positions_[keyOf(added.key, structures_.hashWith(*entries[position], pattern, cut))]
                .push_back(position);
        }
        view = &added;
    }
    return firstUnder(keyOf(view->key, structures_.hashWith(candidate, pattern, cut)));
}

std::ptrdiff_t CollectionIndex::firstMatch(const ValueDef& candidate,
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
        // A group whose first position is not below best cannot hold an earlier match: with best
        // at 5, a group starting at 7 is skipped.
        if (group.positions[0] < best) {
            const std::ptrdiff_t match = firstInGroup(group, candidate, pattern, best, entries);
            if (match >= 0) {
                best = static_cast<std::size_t>(match);
            }
        }
    };
    // With anchors, only groups the candidate can reach are searched; without them, every group
    // is.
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

}  // namespace generator::internal
