#pragma once

#include <QString>

#include "shell/tool_descriptor.h"

// How the shell reaches the API playground, the one tool that needs the
// network, the store and the keyring: linked into the program (tests,
// benchmarks), or loaded as a module the first time it is needed, so that
// the application does not load those libraries at start.
namespace playground_entry {

struct EntryPoints {
    ToolDescriptor::ScreenFactory createScreen = nullptr;
    ToolDescriptor::Action addTab = nullptr;
};

// The name of the function a playground module exports; it returns a
// pointer to its EntryPoints.
inline constexpr const char* kModuleSymbol = "quorvane_playground_entry_points";

// A program that links the playground in names its entry points here,
// before the first screen is built; the module is then never loaded.
void setLinked(const EntryPoints& entryPoints);

// Loads the module at `path`: its entry points, or null with `error` set.
const EntryPoints* loadModule(const QString& path, QString* error);

// The entry points: the linked ones, else those of the module installed
// beside the program (loaded once). Null with `error` set when there are
// none.
const EntryPoints* entryPoints(QString* error);

// The tool table's factory and add action: the playground's own, or, when
// it cannot be loaded, a screen saying why and an error on the status bar.
QWidget* createScreen(provider::ProviderContainer& container, QWidget* parent);
void addTab(provider::ProviderContainer& container);

}  // namespace playground_entry
