#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Sends everything a test program writes into `sandbox` (a folder that
// outlives the tests): test mode moves QStandardPaths under ~/.qttest, and
// the home folder is the sandbox, so the request store starts empty on every
// run; QSettings has its own paths, which go to the sandbox too. Call before
// the QApplication is made.
inline void useTestSandbox(const QTemporaryDir& sandbox) {
    qputenv("HOME", sandbox.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, sandbox.filePath(QStringLiteral("user")));
        QSettings::setPath(format, QSettings::SystemScope,
                           sandbox.filePath(QStringLiteral("system")));
    }
}

// The main of a widget test program: gtest's arguments, the sandbox, a
// QApplication (offscreen unless QT_QPA_PLATFORM names another platform),
// then `prepare()` and every test.
template <typename Prepare>
int runWidgetTests(int argc, char** argv, Prepare prepare) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir sandbox;
    if (!sandbox.isValid()) {
        return 2;
    }
    useTestSandbox(sandbox);
    QApplication app(argc, argv);
    prepare();
    return RUN_ALL_TESTS();
}
