#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "provider/state_notifier_provider.h"

namespace provider {

// A keyed family of state-holder cells: one cell per distinct key value (by the
// key's equality and hash), created on first use with its key and never disposed.
//   family(key) is the cell for that key; read/watch it like any other cell.
template <class N, class Key, class Hash = std::hash<Key>>
class StateNotifierProviderFamily {
  public:
    using Member = StateNotifierProvider<N>;

    explicit StateNotifierProviderFamily(std::function<std::unique_ptr<N>(Ref&, const Key&)> create)
        : create_(std::move(create)) {}
    StateNotifierProviderFamily(const StateNotifierProviderFamily&) = delete;
    StateNotifierProviderFamily& operator=(const StateNotifierProviderFamily&) = delete;

    const Member& operator()(const Key& key) const {
        auto it = members_.find(key);
        if (it == members_.end()) {
            auto create = create_;
            auto member =
                std::make_unique<Member>([create, key](Ref& ref) { return create(ref, key); });
            it = members_.emplace(key, std::move(member)).first;
        }
        return *it->second;
    }

    std::size_t size() const { return members_.size(); }

  private:
    std::function<std::unique_ptr<N>(Ref&, const Key&)> create_;
    // Members live as long as the family (for the whole run): a key seen once
    // keeps its cell, as the family promises.
    mutable std::unordered_map<Key, std::unique_ptr<Member>, Hash> members_;
};

}  // namespace provider
