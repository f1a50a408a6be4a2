#pragma once

#include "generator/generator_options.h"
#include "provider/provider.h"
#include "tools/class_generator/class_generator.h"
#include "tools/class_generator/generator_options_repo.h"

// The class generator's input for the whole run: kept while the user is on
// other screens, never reset, never stored.
inline const provider::StateProvider<DataClassGenerator> dataClassStateProvider{
    [](provider::Ref&) { return DataClassGenerator::initial(); }};

// What the generated classes offer beyond the plain shape: read from the
// preference store when first used; every change is stored at once (see
// GeneratorOptionsPanel).
inline const provider::StateProvider<generator::GeneratorOptions> generatorOptionsProvider{
    [](provider::Ref&) { return GeneratorOptionsRepo().load(); }};
