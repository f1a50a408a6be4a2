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
        buckets_[signature(*entries_[i])].push_back(i);
    }
}

// Every entry and every node looked up is an object with a member map; such nodes can only be
// structurally equal when they have the same member names with members of the same class.
std::uint64_t ClassCollection::signature(const ValueDef& node) const {
    auto cached = signatures_.find(&node);
    if (cached != signatures_.end()) {
        return cached->second;
    }
    std::uint64_t sum = 0;
    const MemberMap* map = node.memberMap();
    if (map) {
        for (const MemberMap::Member& member : map->members()) {
            sum += mix(std::hash<std::string_view>()(*member.key) * 16 + memberClass(*member.node));
        }
    }
    const std::uint64_t result = mix(sum + (map ? map->size() : 0xFFFF));
    signatures_.emplace(&node, result);
    return result;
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
    std::vector<const ValueDef*> collection;
    if (node.type == ClassType::Object && node.parent) {
        collection.push_back(&node);
    }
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
    if (candidates.empty()) {
        return collection;
    }

    // Entries are searched in collection order; only those of the candidate's signature can
    // match. iosBefore[i] counts the "ios" entries among the first i entries, which is how many
    // "ios" comparisons a search that ends at entry i has made before it.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> buckets;
    std::vector<std::uint64_t> iosBefore{0};
    auto append = [&](const ValueDef* entry) {
        buckets[signature(*entry)].push_back(collection.size());
        iosBefore.push_back(iosBefore.back() + (isIosKeyed(*entry) ? 1 : 0));
        collection.push_back(entry);
    };
    {
        std::vector<const ValueDef*> start;
        start.swap(collection);
        for (const ValueDef* entry : start) {
            append(entry);
        }
    }
    for (const ValueDef* candidate : candidates) {
        std::ptrdiff_t match = -1;
        auto bucket = buckets.find(signature(*candidate));
        if (bucket != buckets.end()) {
            for (std::size_t index : bucket->second) {
                if (collection[index]->isStructSame(*candidate)) {
                    match = static_cast<std::ptrdiff_t>(index);
                    break;
                }
            }
        }
        if (fromListElement) {
            if (match < 0) {
                recordIos(false, iosBefore.back());
            } else {
                const auto index = static_cast<std::size_t>(match);
                recordIos(false, iosBefore[index]);
                if (isIosKeyed(*collection[index])) {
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
    auto bucket = buckets_.find(signature(node));
    if (bucket == buckets_.end()) {
        return nullptr;
    }
    for (std::size_t index : bucket->second) {
        if (node.isStructSame(*entries_[index])) {
            return entries_[index];
        }
    }
    return nullptr;
}

}  // namespace generator
