#pragma once

#include <functional>
#include <utility>

#include "provider/provider_container.h"

// An action that one part of the application runs and another part supplies,
// such as the rail's add button running the API playground's add-tab action.
// Running it before a handler is installed does nothing.
class ToolAction {
  public:
    using Handler = std::function<void(provider::Ref&)>;

    explicit ToolAction(provider::Ref& ref) : ref_(ref) {}

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    void run() {
        if (handler_) {
            handler_(ref_);
        }
    }

  private:
    provider::Ref& ref_;
    Handler handler_;
};
