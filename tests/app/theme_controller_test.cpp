/*
 * Tests the theme controller, which keeps a dark-mode flag in themeStateProvider and persists it
 * as THEME_STATE in the application's QSettings. initTheme reads the stored value and, only when
 * that value reads as a boolean, sets the flag and prints two lines. toggleDarkMode flips the
 * flag, notifies once, saves the new value and prints it. The flag starts dark, each test first
 * clears the store, and a new ProviderContainer stands for a new run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <string>

#include "theme/theme_controller.h"
#include "theme/theme_providers.h"

namespace {

class ThemeControllerTest : public ::testing::Test {
  protected:
    // Clears and syncs the store so no value from an earlier test is read.
    void SetUp() override {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.clear();
        s.sync();
    }

    // Runs initTheme in a fresh container (a fresh run) and returns what it printed.
    std::string initInNewRun(provider::ProviderContainer& container) {
        // The capture wraps only initTheme, so the returned text is exactly what it printed.
        testing::internal::CaptureStdout();
        container.read(themeControllerProvider).initTheme();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ThemeControllerTest, NothingStoredStaysDarkAndPrintsNull) {
    provider::ProviderContainer container;
    EXPECT_EQ(initInNewRun(container),
              "Shared pref null\n"
              "Inside init theme : isDarkEnabled = true\n");
    // With nothing stored, the flag keeps its dark default.
    EXPECT_TRUE(container.read(themeStateProvider));
}

TEST_F(ThemeControllerTest, StoredFalseTurnsLight) {
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("THEME_STATE"), false);
    }
    provider::ProviderContainer container;
    EXPECT_TRUE(container.read(themeStateProvider));  // dark until the store has answered
    EXPECT_EQ(initInNewRun(container),
              "Shared pref false\n"
              "Inside init theme : isDarkEnabled = false\n");
    EXPECT_FALSE(container.read(themeStateProvider));
}

TEST_F(ThemeControllerTest, ToggleFlipsAtOnceStoresAndAppliesNextRun) {
    provider::ProviderContainer container;
    initInNewRun(container);
    int notifications = 0;
    auto sub = container.listen(themeStateProvider, [&] { ++notifications; });

    testing::internal::CaptureStdout();
    container.read(themeControllerProvider).toggleDarkMode();
    // Toggling from dark prints the saved value, false, and notifies the listener exactly once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Saved state isDark : false\n");
    EXPECT_FALSE(container.read(themeStateProvider));
    EXPECT_EQ(notifications, 1);

    // A second container reads what the toggle saved, as the next start of the program would.
    provider::ProviderContainer nextRun;
    EXPECT_EQ(initInNewRun(nextRun),
              "Shared pref false\n"
              "Inside init theme : isDarkEnabled = false\n");
    EXPECT_FALSE(nextRun.read(themeStateProvider));
}

TEST_F(ThemeControllerTest, TwoTogglesReturnFlagAndStoreToTheStart) {
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("THEME_STATE"), false);
    }
    provider::ProviderContainer container;
    initInNewRun(container);
    ASSERT_FALSE(container.read(themeStateProvider));

    testing::internal::CaptureStdout();
    container.read(themeControllerProvider).toggleDarkMode();
    container.read(themeControllerProvider).toggleDarkMode();
    // Starting from false, the first toggle saves true and the second saves false, so the store
    // ends as it began.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Saved state isDark : true\n"
              "Saved state isDark : false\n");
    EXPECT_FALSE(container.read(themeStateProvider));
    EXPECT_EQ(QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"))
                  .value(QStringLiteral("THEME_STATE"))
                  .toString()
                  .toStdString(),
              "false");
}

// A stored value that is not a boolean makes the read fail: the flag keeps
// whatever it holds and nothing is printed.
class NonBooleanPreferenceTest : public ThemeControllerTest,
                                 public ::testing::WithParamInterface<QVariant> {};

TEST_P(NonBooleanPreferenceTest, LeavesTheFlagAloneSilently) {
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("THEME_STATE"), GetParam());
    }
    provider::ProviderContainer container;
    // Setting false first means a failed read that reset the flag to dark would show up.
    container.notifier(themeStateProvider).setState(false);
    EXPECT_EQ(initInNewRun(container), "");
    EXPECT_FALSE(container.read(themeStateProvider));
}

// Rejected values include an integer, upper-case TRUE, an empty string, a list and a double, while
// the lower-case word false is accepted in a later test.
INSTANTIATE_TEST_SUITE_P(Values, NonBooleanPreferenceTest,
                         ::testing::Values(QVariant(QStringLiteral("banana")), QVariant(1),
                                           QVariant(QString()), QVariant(QStringLiteral("TRUE")),
                                           QVariant(QStringList{"true", "false"}), QVariant(0.5)));

TEST_F(ThemeControllerTest, StoreWrittenByHandWithWordsIsRead) {
    // The settings file as a person might edit it: the words, not a typed value.
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("THEME_STATE"), QStringLiteral("false"));
    }
    provider::ProviderContainer container;
    EXPECT_EQ(initInNewRun(container),
              "Shared pref false\n"
              "Inside init theme : isDarkEnabled = false\n");
    EXPECT_FALSE(container.read(themeStateProvider));
}

// A settings file that cannot be parsed is left as it is: the flag keeps its
// value, toggles still flip it for this run, and nothing is printed or written.
TEST_F(ThemeControllerTest, UnreadableStoreIsNeitherReadNorOverwritten) {
    const QString path =
        QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane")).fileName();
    // The section header lacks its closing bracket. The test expects the whole file to be refused
    // and left as written.
    const QByteArray damaged("[General\nTHEME_STATE=false\n");
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    provider::ProviderContainer container;
    EXPECT_EQ(initInNewRun(container), "");
    // Nothing was read, so the flag is still the dark default.
    EXPECT_TRUE(container.read(themeStateProvider));

    testing::internal::CaptureStdout();
    container.read(themeControllerProvider).toggleDarkMode();
    // The toggle flips the flag for this run but prints nothing, and the file keeps its exact
    // bytes.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(container.read(themeStateProvider));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

}  // namespace
