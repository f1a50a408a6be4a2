#include "tools/api_playground/api_playground_tool.h"

#include "shell/empty_tool_page.h"

QWidget* createApiPlaygroundScreen(provider::ProviderContainer&, QWidget* parent) {
    return createEmptyToolPage(parent);
}

void addApiToolTab(provider::ProviderContainer& container) {
    container.read(addApiToolTabActionProvider).run();
}
