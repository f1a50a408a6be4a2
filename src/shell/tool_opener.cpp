#include "shell/tool_opener.h"

#include "shell/shell_providers.h"
#include "shell/tool_table.h"

bool openToolWithInput(provider::ProviderContainer& container, Tool tool, const QString& input) {
    const ToolDescriptor& descriptor = ToolTable::of(tool);
    if (descriptor.takeInput == nullptr) {
        return false;
    }
    // The input first: the screen that the index change builds reads it.
    descriptor.takeInput(container, input);
    const int toolIndex = ToolTable::indexOf(tool);
    container.notifier(optionIndexProvider).update([toolIndex](int) { return toolIndex; });
    return true;
}
