/*
 * Finds the API playground's entry points, or falls back to an error screen. entryPoints prefers
 * the ones given to setLinked; otherwise it tries the installed module, at most once per run. Both
 * the result and the error message are cached in a function-local static, so a failed load is
 * never retried. createScreen and addTab both go through it, and when it fails they report the
 * error as the status bar's state.
 */
#include "shell/playground_entry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <optional>

#include "provider/provider_container.h"
#include "shell/playground_missing_view.h"
#include "shell/status_bar_controller.h"

namespace playground_entry {

namespace {

// Holds the linked entry points; it stays empty until setLinked is called, and while it is empty
// the installed module is tried instead.
std::optional<EntryPoints>& linked() {
    static std::optional<EntryPoints> entryPoints;
    return entryPoints;
}

// Where the module sits beside the program: ../lib in the build tree,
// ../lib/quorvane/modules when installed.
QStringList modulePaths() {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString file = QStringLiteral("libquorvane_playground.so");
    // The installed location comes first in the list, so it wins over the build-tree copy when
    // both exist.
    return {bin + QStringLiteral("/../lib/quorvane/modules/") + file,
            bin + QStringLiteral("/../lib/") + file};
}

struct LoadResult {
    const EntryPoints* entryPoints = nullptr;
    QString error;
};

LoadResult loadInstalled() {
    QString error;
    // Only the first path that exists is tried. If that file exists but fails to load, its error
    // is returned and the next path is never attempted.
    for (const QString& path : modulePaths()) {
        if (!QFileInfo::exists(path)) {
            continue;
        }
        if (const EntryPoints* found = loadModule(path, &error)) {
            return {found, {}};
        }
        return {nullptr, error};
    }
    // Reached only when neither candidate file exists.
    return {nullptr, QStringLiteral("libquorvane_playground.so is not installed beside %1")
                         .arg(QCoreApplication::applicationFilePath())};
}

}  // namespace

void setLinked(const EntryPoints& entryPoints) {
    linked() = entryPoints;
}

const EntryPoints* loadModule(const QString& path, QString* error) {
    QLibrary library(path);
    // Every symbol resolved now: a module that does not fit the program
    // fails here with the symbol's name, not later in the middle of a screen.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    using Get = const EntryPoints* (*)();
    auto get = reinterpret_cast<Get>(library.resolve(kModuleSymbol));
    const EntryPoints* found = get != nullptr ? get() : nullptr;
    // Both functions are required. A module that exports the symbol but leaves either one null is
    // rejected and unloaded, the same as a module without the symbol.
    if (found == nullptr || found->createScreen == nullptr || found->addTab == nullptr) {
        *error = QStringLiteral("%1 has no playground entry points").arg(path);
        library.unload();
        return nullptr;
    }
    // Kept loaded for the rest of the run: its widgets live on.
    return found;
}

const EntryPoints* entryPoints(QString* error) {
    if (linked()) {
        return &*linked();
    }
    // Initialised on the first call that finds nothing linked. Every later call returns the same
    // pointer, or repeats the same error message.
    static const LoadResult installed = loadInstalled();
    *error = installed.error;
    return installed.entryPoints;
}

QWidget* createScreen(provider::ProviderContainer& container, QWidget* parent) {
    QString error;
    if (const EntryPoints* entry = entryPoints(&error)) {
        return entry->createScreen(container, parent);
    }
    const QString message = QStringLiteral("The API playground could not be loaded: ") + error;
    container.notifier(statusBarController).updateState(ToolStatus::error, message);
    return new PlaygroundMissingView(message, container, parent);
}

void addTab(provider::ProviderContainer& container) {
    QString error;
    if (const EntryPoints* entry = entryPoints(&error)) {
        entry->addTab(container);
        return;
    }
    container.notifier(statusBarController)
        .updateState(ToolStatus::error,
                     QStringLiteral("The API playground could not be loaded: ") + error);
}

}  // namespace playground_entry
