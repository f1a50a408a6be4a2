// The API playground as a module the application loads the first time it is
// needed: its entry points, under the name the shell looks up.
#include "shell/playground_entry.h"
#include "tools/api_playground/api_playground_entry.h"

extern "C" __attribute__((visibility("default"))) const playground_entry::EntryPoints*
quorvane_playground_entry_points() {
    static const playground_entry::EntryPoints entryPoints{createApiPlaygroundScreen,
                                                           addApiToolTab};
    return &entryPoints;
}
