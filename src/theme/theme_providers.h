#pragma once

#include <memory>

#include "provider/provider.h"
#include "shell/tool_action.h"
#include "theme/shared_prefs_repo.h"
#include "theme/theme_controller.h"

// The dark-mode flag: true = dark mode. Starts dark until the stored
// preference has been read.
inline const provider::StateProvider<bool> themeStateProvider{[](provider::Ref&) { return true; }};

inline const provider::Provider<SharedPrefsRepo> sharedPrefsRepoProvider{
    [](provider::Ref&) { return std::make_unique<SharedPrefsRepo>(); }};

inline const provider::Provider<ThemeController> themeControllerProvider{
    [](provider::Ref& ref) { return std::make_unique<ThemeController>(ref); }};

// The tool shown in the tool area: -1 at start (the about screen), then 0..4
// as chosen in the navigation rail.
inline const provider::StateProvider<int> optionIndexProvider{[](provider::Ref&) { return -1; }};

// What the add button of the rail's "API Playground" entry runs: the
// playground's add-tab action. It does nothing until the playground installs
// its handler (ToolAction::setHandler).
inline const provider::Provider<ToolAction> addApiToolTabActionProvider{
    [](provider::Ref& ref) { return std::make_unique<ToolAction>(ref); }};
