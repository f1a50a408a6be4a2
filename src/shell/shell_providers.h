#pragma once

#include "provider/provider.h"

// The tool index: -1 at start (the about screen), then 0..4 as chosen in the
// navigation rail (Tool's values).
inline const provider::StateProvider<int> optionIndexProvider{[](provider::Ref&) { return -1; }};
