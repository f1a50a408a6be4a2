#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "provider/provider.h"
#include "shell/tool.h"

// How a tool hands its output to another tool without knowing the tool
// table: the shell installs openToolWithInput (shell/tool_opener.h) as the
// handler when it builds the window, as the playground supplies the rail's
// add-tab action. Without a handler nothing opens and run returns false.
class OpenToolAction {
  public:
    using Handler = std::function<bool(Tool tool, const QString& input)>;

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    bool run(Tool tool, const QString& input) const {
        return handler_ ? handler_(tool, input) : false;
    }

  private:
    Handler handler_;
};

extern const provider::Provider<OpenToolAction> openToolActionProvider;
