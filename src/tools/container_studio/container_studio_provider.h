#pragma once

#include "provider/provider.h"
#include "tools/container_studio/container_studio_state.h"

// The studio's box for the whole run: made when the studio is first shown,
// kept while the user is on other screens, never reset, never stored. Every
// slider movement installs a new record, which notifies every watcher.
inline const provider::StateProvider<ContainerStudioState> containerStateProvider{
    [](provider::Ref&) { return ContainerStudioState(); }};
