#pragma once

#include "provider/provider.h"
#include "tools/class_generator/class_generator.h"

// The class generator's input for the whole run: kept while the user is on
// other screens, never reset, never stored.
inline const provider::StateProvider<DataClassGenerator> dataClassStateProvider{
    [](provider::Ref&) { return DataClassGenerator::initial(); }};
