// Shared main of the widget tests: a QApplication on the offscreen platform
// with the application's fonts and style, and nothing written outside a
// temporary folder (settings, data, cache).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "shell/startup.h"
#include "theme/app_fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);

    QTemporaryDir sandbox;
    if (!sandbox.isValid()) {
        return 2;
    }
    // Test mode moves QStandardPaths under ~/.qttest, and the home folder is
    // the sandbox, so the request store starts empty on every run; QSettings
    // has its own paths, which go to the sandbox too.
    qputenv("HOME", sandbox.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, sandbox.filePath(QStringLiteral("user")));
        QSettings::setPath(format, QSettings::SystemScope,
                           sandbox.filePath(QStringLiteral("system")));
    }

    QApplication app(argc, argv);
    Startup::prepareApplication();
    // The tests build screens directly, without the tool table that
    // registers the code font with the first screen that needs it.
    AppFonts::loadEmbedded();
    return RUN_ALL_TESTS();
}
