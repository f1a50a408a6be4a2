#pragma once

#include "shell/tool.h"

class QString;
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
    // Puts a text into the tool's input, where the user would have pasted
    // it, without showing the tool.
    using InputAction = void (*)(provider::ProviderContainer& container, const QString& input);

    Tool tool;
    // The rail entry's label.
    const char* label;
    // The rail entry's icon, a code point of the Material Icons font.
    char16_t icon;
    ScreenFactory createScreen;
    // What the rail entry's add button runs; the entry has no add button when
    // this is null.
    Action addAction = nullptr;
    // How another tool hands this one an input (see openToolWithInput); null
    // for a tool that takes none.
    InputAction takeInput = nullptr;
};
