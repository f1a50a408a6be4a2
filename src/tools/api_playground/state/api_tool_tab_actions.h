#pragma once

#include <QList>
#include <cstdint>

#include <qcoro/qcorotask.h>

#include "provider/provider.h"
#include "provider/provider_container.h"
#include "shell/tool_action.h"
#include "tools/api_playground/record/api_tool.h"

// What happens to the request tabs: entering the playground, the rail's
// add-tab action, selecting and closing a tab. Each acts on the store and on
// the two cells selectedApiToolIdProvider and apiToolTabMapProvider, never on
// a view, so a view that is gone meanwhile is never touched.

// Loads up to 30 stored tabs (storing a first "New" tab when there is none),
// gives each an editor with its stored URL and params rows, and selects the
// first.
// A failing store leaves both cells as they were.
QCoro::Task<> enterApiPlayground(provider::Ref& ref);

// What the add button of the rail's "API Playground" entry and Ctrl+T run:
// storeNewApiToolTab, ready from the first press, before the playground was
// ever shown. Tests may put another handler in its place.
extern const provider::Provider<ToolAction> addApiToolTabActionProvider;

// Runs the add-tab action. It leaves the tool index alone.
void addApiToolTab(provider::ProviderContainer& container);

// Stores a new tab, puts its editor first in the tab map (keeping the others)
// and selects it. Leaves the tool on screen alone. A failing store changes
// nothing.
QCoro::Task<> storeNewApiToolTab(provider::Ref& ref);

// Selects the tab; one without an editor (beyond the 30 loaded on entry)
// gets one, added to the map, whose URL and params the editor loads.
void selectApiToolTab(provider::Ref& ref, std::int64_t id, const QList<ApiTool>& tabs);

// Closes the tab: selects its neighbour by the close rule (the tab that takes
// its place, else the new last one; -1 when none is left), drops its editor
// and starts removing it from the store. An id that is not in `tabs` does
// nothing.
void closeApiToolTab(provider::Ref& ref, std::int64_t id, const QList<ApiTool>& tabs);
