#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace generator::internal {

class ValueDef;
using NodePtr = std::shared_ptr<ValueDef>;
// Member names are shared between the many nodes of one document that carry the same name.
using KeyPtr = std::shared_ptr<const std::string>;

// The members of one JSON object: document order kept, lookup by name. Small maps are searched
// linearly; larger ones get a hash index on first lookup so that objects with thousands of members
// stay linear to build and merge.
class MemberMap {
  public:
    struct Member {
        KeyPtr key;
        NodePtr node;
    };

    MemberMap() = default;
    MemberMap(const MemberMap& other) : members_(other.members_) {}
    MemberMap(MemberMap&&) noexcept = default;
    MemberMap& operator=(const MemberMap& other);
    MemberMap& operator=(MemberMap&&) noexcept = default;
    ~MemberMap() = default;

    const std::vector<Member>& members() const { return members_; }
    std::vector<Member>& members() { return members_; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    // The slot of the member called `name`, or nullptr.
    NodePtr* find(std::string_view name);
    const NodePtr* find(std::string_view name) const;

    // Replaces the node of an existing member in place (a repeated name keeps its first position,
    // as a decoded map does), or appends a new member.
    void set(KeyPtr key, NodePtr node);

  private:
    std::ptrdiff_t indexOf(std::string_view name) const;

    std::vector<Member> members_;
    mutable std::unique_ptr<std::unordered_map<std::string_view, std::size_t>> index_;
};

}  // namespace generator::internal
