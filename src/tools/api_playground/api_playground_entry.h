#pragma once

#include "provider/provider_container.h"
// The rail entry's add button runs addApiToolTab, kept with the other tab
// actions.
#include "tools/api_playground/state/api_tool_tab_actions.h"

class QWidget;

// The API playground as the tool table sees it: its screen and the add button
// of its rail entry.

// The playground's screen, ApiToolWindow.
QWidget* createApiPlaygroundScreen(provider::ProviderContainer& container, QWidget* parent);
