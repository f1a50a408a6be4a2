#include "generator/class_collection.h"

#include <functional>
#include <string_view>

namespace generator {

namespace {

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb33fe49a5a53ULL;
    x ^= x >> 33;
    return x;
}

// A coarse class of a member that two structurally equal members always share: lists match
// lists of any element (an empty list matches every list), "dynamic" nodes match member maps.
std::uint64_t memberClass(const ValueDef& node) {
    if (node.type == ClassType::List) {
        return 1;
    }
    if (node.memberMap() || node.type == ClassType::Dynamic) {
        return 2;
    }
    return 3 + static_cast<std::uint64_t>(node.type);
}

bool isIosKeyed(const ValueDef& node) {
    return node.key && *node.key == "ios";
}

}  // namespace

ClassCollection::ClassCollection(const ValueDef& root) {
    entries_ = collect(root);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.add(i, signature(*entries_[i]));
    }
}

// Compared objects always have member maps; members are compared pairwise by name. Lists match
// lists of any element (an empty list matches every list) and "dynamic" nodes match member maps,
// so the coarse hash sees only member names and a class per member; the fine hash follows the
// whole structure and is only trusted between plain nodes.
const ClassCollection::Signature& ClassCollection::signature(const ValueDef& node) const {
    auto cached = signatures_.find(&node);
    if (cached != signatures_.end()) {
        return cached->second;
    }
    Signature result;
    if (const MemberMap* map = node.memberMap()) {
        std::uint64_t coarse = 0;
        std::uint64_t fine = 0;
        for (const MemberMap::Member& member : map->members()) {
            const std::uint64_t name = std::hash<std::string_view>()(*member.key);
            coarse += mix(name * 16 + memberClass(*member.node));
            const Signature& below = signature(*member.node);
            fine += mix(name ^ mix(below.fine));
            result.plain = result.plain && below.plain;
        }
        result.coarse = mix(coarse + map->size());
        result.fine = mix(fine + map->size() + 0x9e3779b97f4a7c15ULL);
        result.plain = result.plain && node.type == ClassType::Object;
    } else if (node.type == ClassType::List) {
        const ValueDef* element = node.firstElement();
        if (element) {
            const Signature& below = signature(*element);
            result.fine = mix(below.fine + 0x51);
            result.plain = below.plain;
        } else {
            result.plain = false;
        }
        result.coarse = 1;
    } else {
        result.fine = mix(0x100 + static_cast<std::uint64_t>(node.type));
        result.coarse = result.fine;
        result.plain = node.type != ClassType::Dynamic;
    }
    return signatures_.emplace(&node, result).first->second;
}

void ClassCollection::Index::add(std::size_t position, const Signature& signature) {
    Bucket& bucket = buckets_[signature.coarse];
    bucket.all.push_back(position);
    if (signature.plain) {
        bucket.plain[signature.fine].push_back(position);
    } else {
        bucket.vague.push_back(position);
    }
}

std::ptrdiff_t ClassCollection::Index::firstMatch(
    const ValueDef& candidate, const Signature& signature,
    const std::vector<const ValueDef*>& entries) const {
    auto bucket = buckets_.find(signature.coarse);
    if (bucket == buckets_.end()) {
        return -1;
    }
    auto firstIn = [&](const std::vector<std::size_t>& positions) -> std::ptrdiff_t {
        for (std::size_t position : positions) {
            if (entries[position]->isStructSame(candidate)) {
                return static_cast<std::ptrdiff_t>(position);
            }
        }
        return -1;
    };
    if (!signature.plain) {
        return firstIn(bucket->second.all);
    }
    std::ptrdiff_t match = firstIn(bucket->second.vague);
    auto same = bucket->second.plain.find(signature.fine);
    if (same != bucket->second.plain.end()) {
        const std::ptrdiff_t plainMatch = firstIn(same->second);
        if (plainMatch >= 0 && (match < 0 || plainMatch < match)) {
            match = plainMatch;
        }
    }
    return match;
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
    Index index;
    std::vector<std::uint64_t> iosBefore{0};
    auto append = [&](const ValueDef* entry) {
        index.add(collection.size(), signature(*entry));
        iosBefore.push_back(iosBefore.back() + (isIosKeyed(*entry) ? 1 : 0));
        collection.push_back(entry);
    };
    if (node.type == ClassType::Object && node.parent) {
        append(&node);
    }
    for (const ValueDef* candidate : candidates) {
        const std::ptrdiff_t match =
            index.firstMatch(*candidate, signature(*candidate), collection);
        if (fromListElement) {
            if (match < 0) {
                recordIos(false, iosBefore.back());
            } else {
                const auto position = static_cast<std::size_t>(match);
                recordIos(false, iosBefore[position]);
                if (isIosKeyed(*collection[position])) {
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
    const std::ptrdiff_t match = index_.firstMatch(node, signature(node), entries_);
    return match < 0 ? nullptr : entries_[static_cast<std::size_t>(match)];
}

}  // namespace generator
