#pragma once

#include <QString>

#include "generator/generator_options.h"

// Keeps the class generator's options between runs, in the preference store
// beside the dark-mode flag (QSettings under organisation and application
// "Quorvane"), one key per option: GENERATOR_FINAL, GENERATOR_REQUIRED,
// GENERATOR_COPY_WITH, GENERATOR_EQUALITY, GENERATOR_DATES, GENERATOR_STYLE
// ("plain", "json_serializable" or "freezed") and GENERATOR_PART_NAME.
class GeneratorOptionsRepo {
  public:
    // The stored options; an option missing or unreadable is off (the plain
    // style, no part name).
    generator::GeneratorOptions load() const;
    void save(const generator::GeneratorOptions& options) const;
};
