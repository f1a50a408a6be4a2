#pragma once

#include <utility>

#include "provider/listenable.h"

namespace provider {

// Base of the controllers of state-holder cells: owns one immutable state
// record and replaces it whole. Every replacement notifies, also when the new
// record has the same contents as the old one.
template <class S>
class StateNotifier : public Listenable {
  public:
    using State = S;

    explicit StateNotifier(S initial) : state_(std::move(initial)) {}

    const S& state() const { return state_; }

  protected:
    void setState(S value) {
        state_ = std::move(value);
        notifyListeners();
    }

  private:
    S state_;
};

}  // namespace provider
