#pragma once

#include <QString>

#include "provider/provider_container.h"
#include "shell/tool.h"

// What one tool uses to hand its output to another, without knowing it: the
// receiving tool takes the text as its input (where the user would have
// pasted it), then the tool index moves to it, as a press on its rail entry
// would, so its screen is built with the input and its entry is marked.
// Returns false, changing nothing, for a tool that takes no input.
bool openToolWithInput(provider::ProviderContainer& container, Tool tool, const QString& input);
