#pragma once

#include <string>

#include "generator/console.h"
#include "generator/generator_options.h"
#include "generator/json_def.h"

namespace generator::internal {

// The whole text handed to the formatter: the root's class and every collected class, in the
// style the options ask for, with the directives that style needs before them and the helper
// functions of the value methods after them. With every option off this is the plain templates'
// text and nothing else.
class LibraryWriter {
  public:
    LibraryWriter(const JsonDef& document, Console& console, const GeneratorOptions& options)
        : document_(document), console_(console), options_(options) {}

    std::string write();

  private:
    // "import ...; part ...;" for the annotated styles, "" for plain classes.
    std::string directives(const std::string& rootClassName) const;

    const JsonDef& document_;
    Console& console_;
    const GeneratorOptions& options_;
};

}  // namespace generator::internal
