// Compiled into every program that links the whole application (the tests
// and benchmarks): the shell uses the playground linked in, never a module.
#include "shell/playground_entry.h"
#include "tools/api_playground/api_playground_entry.h"

namespace {

const bool linkedPlaygroundNamed = [] {
    playground_entry::setLinked({createApiPlaygroundScreen, addApiToolTab});
    return true;
}();

}  // namespace
