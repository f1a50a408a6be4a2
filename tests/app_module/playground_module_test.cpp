// A program linked as the application is starts without the network, store
// and keyring libraries, loads the playground module when its screen is
// first built, and shares one theme and one status bar with it.
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <memory>

#include "provider/provider_container.h"
#include "shell/playground_entry.h"
#include "shell/startup.h"
#include "shell/status_bar_controller.h"
#include "shell/tool_table.h"
#include "test_sandbox.h"
#include "theme/app_fonts.h"

namespace {

QByteArray mappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

constexpr const char* kPlaygroundOnlyLibraries[] = {"libQt6Network.so", "libsqlite3.so",
                                                    "libqt6keychain.so", "libQCoro6Network.so"};

// Runs first (gtest keeps the order of a file's tests): nothing has asked
// for the playground yet.
TEST(PlaygroundModuleTest, StartsWithoutThePlaygroundsLibraries) {
    const QByteArray mapped = mappedFiles();
    for (const char* library : kPlaygroundOnlyLibraries) {
        EXPECT_FALSE(mapped.contains(library)) << library;
    }
}

TEST(PlaygroundModuleTest, TheToolTableBuildsThePlaygroundFromTheModule) {
    provider::ProviderContainer container;
    std::unique_ptr<QWidget> screen(
        ToolTable::of(Tool::apiPlayground).createScreen(container, nullptr));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->objectName(), QStringLiteral("PlaygroundMissing"));
    EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::ok);

    const QByteArray mapped = mappedFiles();
    EXPECT_TRUE(mapped.contains("libquorvane_playground.so"));
    EXPECT_TRUE(mapped.contains("libQt6Network.so"));
}

TEST(PlaygroundModuleTest, AModuleThatCannotBeLoadedSaysWhy) {
    QString error;
    EXPECT_EQ(playground_entry::loadModule(QStringLiteral("/nonexistent/libx.so"), &error),
              nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/libx.so"))) << error.toStdString();

    // A library that loads but is no playground: Qt's own core library.
    QString qtCore;
    for (const QByteArray& line : mappedFiles().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at >= 0 && line.contains("libQt6Core.so")) {
            qtCore = QString::fromLocal8Bit(line.mid(at));
            break;
        }
    }
    ASSERT_FALSE(qtCore.isEmpty());
    error.clear();
    EXPECT_EQ(playground_entry::loadModule(qtCore, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("no playground entry points")))
        << error.toStdString();
}

TEST(PlaygroundModuleTest, TheModulesEntryPointsAreTheOnesTheShellUses) {
    QString error;
    const playground_entry::EntryPoints* loaded =
        playground_entry::loadModule(QStringLiteral(QUORVANE_PLAYGROUND_MODULE), &error);
    ASSERT_NE(loaded, nullptr) << error.toStdString();
    EXPECT_EQ(playground_entry::entryPoints(&error), loaded);
}

}  // namespace

int main(int argc, char** argv) {
    return runWidgetTests(argc, argv, [] { Startup::prepareApplication(); });
}
