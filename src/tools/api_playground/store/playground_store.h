#pragma once

#include "provider/provider_container.h"

class LocalDb;

// The playground's store. The first use in a run also puts what the store
// has to tell the user on the status bar, as an error (never a dialog): a
// damaged store file that was moved aside, naming where it went, a store
// that could not be opened, or a read-only store whose changes will not be
// kept; and from then on each body change that could not be saved (the
// editor keeps its text).
LocalDb& playgroundStore(provider::Ref& ref);
