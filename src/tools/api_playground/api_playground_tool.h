#pragma once

#include <memory>

#include "provider/provider.h"
#include "shell/tool_action.h"

class QWidget;

// The API playground as the tool table sees it: its screen and the add button
// of its rail entry.

// What the add button of the rail's "API Playground" entry runs: the
// playground's add-tab action. It does nothing until the playground installs
// its handler (ToolAction::setHandler).
inline const provider::Provider<ToolAction> addApiToolTabActionProvider{
    [](provider::Ref& ref) { return std::make_unique<ToolAction>(ref); }};

// The playground's screen; a blank page until the playground's screens exist.
QWidget* createApiPlaygroundScreen(provider::ProviderContainer& container, QWidget* parent);

// Runs the add-tab action. It leaves the tool index alone.
void addApiToolTab(provider::ProviderContainer& container);
