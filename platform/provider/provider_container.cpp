#include "provider/provider_container.h"

#include <stdexcept>

namespace provider {

ProviderContainer::~ProviderContainer() = default;

ElementBase& ProviderContainer::elementFor(const ProviderBase& p) {
    if (auto it = elements_.find(&p); it != elements_.end()) {
        if (!it->second) {
            throw std::logic_error("provider depends on itself while being created");
        }
        return *it->second;
    }
    // Reserve the slot first so that a creation function reading itself is caught.
    elements_.emplace(&p, nullptr);
    try {
        auto created = p.createElement(*this);
        ElementBase& result = *created;
        elements_[&p] = std::move(created);
        return result;
    } catch (...) {
        elements_.erase(&p);
        throw;
    }
}

}  // namespace provider
