#pragma once

#include <span>

#include "shell/tool.h"
#include "shell/tool_descriptor.h"

// The one table of tools, read by the navigation rail (its entries) and the
// tool area (which screen to build).
class ToolTable {
  public:
    static constexpr int toolCount = 5;

    // Every tool, in tool index order.
    static std::span<const ToolDescriptor> all();

    static const ToolDescriptor& of(Tool tool);

    // The tool whose screen the tool area shows for a tool index: the about
    // screen for -1 (nothing chosen yet) and for any number outside 0..4.
    static Tool shownFor(int toolIndex);

    static constexpr int indexOf(Tool tool) { return static_cast<int>(tool); }
};
