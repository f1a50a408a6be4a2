#include "tools/api_playground/api_playground_entry.h"

#include "tools/api_playground/api_tool_tab_actions.h"
#include "tools/api_playground/api_tool_window.h"

const provider::Provider<ToolAction> addApiToolTabActionProvider{[](provider::Ref& ref) {
    auto action = std::make_unique<ToolAction>(ref);
    // Not waited for: the new tab is selected when the store has it.
    action->setHandler([](provider::Ref& r) { storeNewApiToolTab(r); });
    return action;
}};

QWidget* createApiPlaygroundScreen(provider::ProviderContainer& container, QWidget* parent) {
    return new ApiToolWindow(container, parent);
}

void addApiToolTab(provider::ProviderContainer& container) {
    container.read(addApiToolTabActionProvider).run();
}
