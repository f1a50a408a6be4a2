#pragma once

#include <memory>

#include "provider/provider.h"
#include "shell/tool_action.h"

class QWidget;

// The API playground as the tool table sees it: its screen and the add button
// of its rail entry.

// What the add button of the rail's "API Playground" entry runs: the
// playground's add-tab action (storeNewApiToolTab), ready from the first
// press, before the playground was ever shown. Tests may put another
// handler in its place.
extern const provider::Provider<ToolAction> addApiToolTabActionProvider;

// The playground's screen, ApiToolWindow.
QWidget* createApiPlaygroundScreen(provider::ProviderContainer& container, QWidget* parent);

// Runs the add-tab action. It leaves the tool index alone.
void addApiToolTab(provider::ProviderContainer& container);
