#pragma once

#include "shell/tool.h"

class QWidget;

namespace provider {
class ProviderContainer;
}  // namespace provider

// What the shell knows of one tool: the rail entry that selects it and how to
// build the screen that the tool area shows for it. A tool's folder supplies
// the functions; the shell calls them and never looks inside the tool.
struct ToolDescriptor {
    // Builds the tool's screen afresh, as a child of `parent`.
    using ScreenFactory = QWidget* (*)(provider::ProviderContainer& container, QWidget* parent);
    // An action of the tool that runs without showing it.
    using Action = void (*)(provider::ProviderContainer& container);

    Tool tool;
    // The rail entry's label.
    const char* label;
    // The rail entry's icon, a code point of the Material Icons font.
    char16_t icon;
    ScreenFactory createScreen;
    // What the rail entry's add button runs; the entry has no add button when
    // this is null.
    Action addAction = nullptr;
};
