#include "tools/container_studio/container_studio_tool.h"

#include "shell/empty_tool_page.h"

QWidget* createContainerStudioScreen(provider::ProviderContainer&, QWidget* parent) {
    return createEmptyToolPage(parent);
}
