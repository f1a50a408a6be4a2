/*
 * Creates the OpenToolAction, which has no handler until the shell installs one.
 */
#include "shell/open_tool_action.h"

#include <memory>

const provider::Provider<OpenToolAction> openToolActionProvider{
    [](provider::Ref&) { return std::make_unique<OpenToolAction>(); }};
