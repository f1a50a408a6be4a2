#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>

#include "objectdb/database.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar.h"

namespace {

// The application started on a store file that is not a store: the
// playground moves the file aside untouched, starts with no tabs and says on
// the status bar where the old file went.
TEST(DamagedStoreTest, StatusBarNamesWhereTheDamagedFileWent) {
    // The store stays open from test to test; this one needs it closed, so
    // that the app opens the damaged file as it would at start.
    if (const auto open = objectdb::Database::instance(QStringLiteral("default"))) {
        open->close();
    }
    const QString dir = objectdb::Database::defaultDirectory();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(QStringLiteral("default.sqlite"));
    for (const QString& companion : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + companion);
    }
    const QByteArray damaged = QByteArray("not a request store\n").repeated(400);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }

    ui_test::clearPreferences();
    provider::ProviderContainer container;
    App app(container);
    ui_test::showApp(app, container, false, 0);
    ui_test::settle();

    const QString shown = app.statusBar()->messageLabel()->text();
    static const QRegularExpression message(
        QStringLiteral("^The request store was damaged and moved to (.+); the tabs start empty$"));
    const QRegularExpressionMatch match = message.match(shown);
    ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
    const QString movedTo = match.captured(1);
    EXPECT_TRUE(movedTo.startsWith(path + QStringLiteral(".damaged-"))) << movedTo.toStdString();
    QFile moved(movedTo);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), damaged);
    // The new store works: entering the playground on it stored its first tab.
    const QList<ApiTool> tabs = ui_test::storedTabs(container);
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0].title(), QStringLiteral("New"));
    saveScreenshot(app, QStringLiteral("status_bar_damaged_store"));
}

}  // namespace
