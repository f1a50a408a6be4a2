/*
 * Makes the API playground's screen, an ApiToolWindow under the given parent.
 */
#include "tools/api_playground/api_playground_entry.h"

#include "tools/api_playground/tabs/api_tool_window.h"

QWidget* createApiPlaygroundScreen(provider::ProviderContainer& container, QWidget* parent) {
    return new ApiToolWindow(container, parent);
}
