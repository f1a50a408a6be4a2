#pragma once

#include <memory>

#include "provider/provider.h"
#include "theme/shared_prefs_repo.h"
#include "theme/theme_controller.h"

// The dark-mode flag: true = dark mode. Starts dark until the stored
// preference has been read.
inline const provider::StateProvider<bool> themeStateProvider{[](provider::Ref&) { return true; }};

inline const provider::Provider<SharedPrefsRepo> sharedPrefsRepoProvider{
    [](provider::Ref&) { return std::make_unique<SharedPrefsRepo>(); }};

inline const provider::Provider<ThemeController> themeControllerProvider{
    [](provider::Ref& ref) { return std::make_unique<ThemeController>(ref); }};
