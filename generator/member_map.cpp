/*
 * Looks up and inserts the members of one object by name. Maps of up to twelve members are scanned
 * in order. Larger maps build a hash index on their first lookup, and set keeps that index current
 * as it appends. Copy assignment drops the index, so it is rebuilt on the next large lookup.
 */
#include "generator/member_map.h"

namespace generator::internal {

namespace {
// With twelve or fewer members the scan is linear; from thirteen on, the first lookup builds the
// index.
constexpr std::size_t kLinearSearchLimit = 12;
}

MemberMap& MemberMap::operator=(const MemberMap& other) {
    if (this != &other) {
        members_ = other.members_;
        index_.reset();
    }
    return *this;
}

std::ptrdiff_t MemberMap::indexOf(std::string_view name) const {
    if (members_.size() <= kLinearSearchLimit) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (*members_[i].key == name) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    }
    if (!index_) {
        index_ = std::make_unique<std::unordered_map<std::string_view, std::size_t>>();
        // Capacity for twice the member count leaves room for later appends by set.
        index_->reserve(members_.size() * 2);
        for (std::size_t i = 0; i < members_.size(); ++i) {
            // If a name repeats in members_, emplace keeps its earliest position, the same one the
            // linear scan finds.
            index_->emplace(*members_[i].key, i);
        }
    }
    auto it = index_->find(name);
    return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

NodePtr* MemberMap::find(std::string_view name) {
    const std::ptrdiff_t i = indexOf(name);
    return i < 0 ? nullptr : &members_[static_cast<std::size_t>(i)].node;
}

const NodePtr* MemberMap::find(std::string_view name) const {
    const std::ptrdiff_t i = indexOf(name);
    return i < 0 ? nullptr : &members_[static_cast<std::size_t>(i)].node;
}

void MemberMap::set(KeyPtr key, NodePtr node) {
    if (NodePtr* slot = find(*key)) {
        *slot = std::move(node);
        return;
    }
    members_.push_back(Member{std::move(key), std::move(node)});
    // An index that already exists gets the new member. Without one, the next large lookup builds
    // it from all members.
    if (index_) {
        index_->emplace(*members_.back().key, members_.size() - 1);
    }
}

}  // namespace generator::internal
