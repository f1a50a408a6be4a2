#pragma once

#include "models/class_generator_tool/class_generator.h"
#include "provider/provider.h"

// The class generator's input for the whole run: kept while the user is on
// other screens, never reset, never stored.
inline const provider::StateProvider<DataClassGenerator> dataClassStateProvider{
    [](provider::Ref&) { return DataClassGenerator::initial(); }};
