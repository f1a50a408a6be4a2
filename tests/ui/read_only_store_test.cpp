#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>

#include "objectdb/database.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar.h"
#include "tools/api_playground/store/api_tool_g.h"
#include "tools/api_playground/store/api_tool_headers.h"

namespace {

// The application started on a store whose owner made it read-only: the
// playground shows its tabs, says on the status bar that changes will not
// be kept, and leaves the file as it was.
TEST(ReadOnlyStoreTest, StatusBarSaysChangesWillNotBeKept) {
    // The store stays open from test to test; this one needs it closed, so
    // that the app opens the read-only file as it would at start.
    if (const auto open = objectdb::Database::instance(QStringLiteral("default"))) {
        open->close();
    }
    const QString dir = objectdb::Database::defaultDirectory();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(QStringLiteral("default.sqlite"));
    {
        auto db = objectdb::Database::open(
            QStringLiteral("default"), dir,
            {apiToolSchema().descriptor, apiToolHeadersSchema().descriptor});
        auto tabs = apiTools(*db);
        db->writeTxnSync([&] {
            for (const ApiTool& tab : tabs.findAll()) {
                tabs.remove(*tab.id());
            }
            ApiTool kept = ApiTool::newTab().copyWith(QStringLiteral("{\"kept\": true}"));
            tabs.put(kept);
        });
        db->close();
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    // Writable again for the tests after this one, however this one ends.
    struct Restore {
        QString path;
        ~Restore() {
            if (const auto open = objectdb::Database::instance(QStringLiteral("default"))) {
                open->close();
            }
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    } restore{path};
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    ui_test::clearPreferences();
    provider::ProviderContainer container;
    App app(container);
    ui_test::showApp(app, container, false, 0);
    ui_test::settle();

    EXPECT_EQ(app.statusBar()->messageLabel()->text(),
              QStringLiteral("The request store is read-only: changes will not be kept"));
    const QList<ApiTool> tabs = ui_test::storedTabs(container);
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0].reqestBody(), QStringLiteral("{\"kept\": true}"));
    saveScreenshot(app, QStringLiteral("status_bar_read_only_store"));
    file.seek(0);
    EXPECT_EQ(file.readAll(), bytes);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0400u);  // not made writable again
}

}  // namespace
