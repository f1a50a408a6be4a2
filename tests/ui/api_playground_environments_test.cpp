/*
 * Exercises the playground's environments through the controls and the store. SetUp gives the
 * container a fake keyring over the shared `keyring` entries and saves two environments, the first
 * with a secret variable, plus one global; TearDown saves an empty set again. The tests drive the
 * selector's combo box, an EnvironmentsDialog and copyRequestAsDart. They read the results back
 * from the environments state, QSettings, the clipboard and the status bar. Ids are given by the
 * store on save, so the tests read them back through idOf rather than writing them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>

#include "fake_keyring.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar_controller.h"
#include "tools/api_playground/editor/environment_selector.h"
#include "tools/api_playground/editor/environments_dialog.h"
#include "tools/api_playground/editor/variable_row.h"
#include "tools/api_playground/editor/variables_table.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "tools/api_playground/state/environment_providers.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

namespace {

// The value of the one secret variable; the tests check that it never shows in a masked field or
// in generated code, so it only has to be recognisable, not meaningful.
const QString kSecret = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0");

class ApiPlaygroundEnvironmentsTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override {
        // The fake keyring works on the fixture's shared entries, so a second container given the
        // same entries reads back the secrets this one saved.
        container.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        Environments set;
        // Ids are left empty so that the store gives each environment one; until the save
        // completes, idOf has nothing to read.
        set.environments = {
            {std::nullopt,
             QStringLiteral("local"),
             {{QStringLiteral("base"), QStringLiteral("http://127.0.0.1:8080"), false},
              {QStringLiteral("token"), kSecret, true}}},
            {std::nullopt,
             QStringLiteral("staging"),
             {{QStringLiteral("base"), QStringLiteral("https://staging.example"), false}}},
        };
        // A global applies under whichever environment is active; the copy-as-Dart test expands it
        // inside the URL's query.
        set.globals = {{QStringLiteral("version"), QStringLiteral("v2"), false}};
        test_support::await(environments().save(set));
    }

    // The store outlives the test: later tests, without this keyring, find
    // no environments whose secrets they cannot read.
    void TearDown() override { test_support::await(environments().save({})); }

    EnvironmentsController& environments() { return container.notifier(environmentsProvider); }
    const EnvironmentsState& state() { return container.read(environmentsProvider); }
    // Dereferences the optional id, so the index must exist and that environment must already have
    // been saved.
    std::int64_t idOf(int index) { return *state().environments.environments[index].id; }

    // Finds the first EnvironmentSelector anywhere under the editor, so the test needs the editor
    // to hold exactly one.
    EnvironmentSelector* selector() { return editor()->findChild<EnvironmentSelector*>(); }

    // Shared so that the keyrings of this container and of a later container (as in the
    // save-and-reload test) use the same entries.
    std::shared_ptr<FakeKeyring::Entries> keyring = std::make_shared<FakeKeyring::Entries>();
};

// The combo box lists "No environment" first and then one item per environment in stored order, so
// combo index 2 is environment index 1, staging. A choice is written to QSettings under
// PLAYGROUND_ENVIRONMENT, and choosing none removes that key rather than storing an empty value.
TEST_F(ApiPlaygroundEnvironmentsTest, TheSelectorChoosesTheActiveEnvironmentAndKeepsTheChoice) {
    enter(true);
    QComboBox* choice = selector()->choice();
    ASSERT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->itemText(0), QStringLiteral("No environment"));
    EXPECT_EQ(choice->itemText(1), QStringLiteral("local"));
    EXPECT_EQ(choice->itemText(2), QStringLiteral("staging"));
    EXPECT_EQ(choice->currentIndex(), 0);

    // Index 2 is staging, whose id is idOf(1).
    choice->setCurrentIndex(2);
    ui_test::settle();
    EXPECT_EQ(state().activeId, idOf(1));
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    EXPECT_EQ(settings.value(QStringLiteral("PLAYGROUND_ENVIRONMENT")).toLongLong(), idOf(1));

    // Chosen elsewhere (another tab's selector), shown here.
    environments().setActive(idOf(0));
    ui_test::settle();
    EXPECT_EQ(choice->currentText(), QStringLiteral("local"));
    choice->setCurrentIndex(0);
    ui_test::settle();
    EXPECT_EQ(state().activeId, std::nullopt);
    EXPECT_FALSE(settings.contains(QStringLiteral("PLAYGROUND_ENVIRONMENT")));
}

// With no environment there is nothing to choose: the request row shows only
// the editor's button, and the choice appears with the first environment.
TEST_F(ApiPlaygroundEnvironmentsTest, TheChoiceShowsOnlyOnceThereIsAnEnvironment) {
    // Saving an empty set hides the choice, and saving one environment again shows it with two
    // items: the none entry plus that environment.
    enter(false);
    EXPECT_TRUE(selector()->choice()->isVisible());
    const Environments saved = state().environments;
    test_support::await(environments().save({}));
    ui_test::settle();
    EXPECT_FALSE(selector()->choice()->isVisible());
    Environments one;
    one.environments = {saved.environments.first()};
    // The copied environment keeps the id it was saved under; clearing it makes the save treat it
    // as a new environment.
    one.environments.first().id.reset();
    test_support::await(environments().save(one));
    ui_test::settle();
    EXPECT_TRUE(selector()->choice()->isVisible());
    EXPECT_EQ(selector()->choice()->count(), 2);
}

// The list has one row before the environments, so local is row 1, staging row 2 and the added
// environment row 3 (four rows in all). Deleting staging, which is active, makes the active choice
// fall back to none once the dialog is saved.
TEST_F(ApiPlaygroundEnvironmentsTest, TheEditorAddsRenamesAndDeletesAndTheActiveFallsBackToNone) {
    enter(false);
    environments().setActive(idOf(1));
    EnvironmentsDialog dialog(container, app.get());
    dialog.show();
    ui_test::settle();
    // It opens on the active environment.
    EXPECT_EQ(dialog.list()->currentItem()->text(), QStringLiteral("staging"));

    dialog.addEnvironment();
    ui_test::settle();
    EXPECT_EQ(dialog.list()->count(), 4);
    // Renaming through the item's text sets the draft's name; the new row's fields set its first
    // variable.
    dialog.list()->item(3)->setText(QStringLiteral("prod"));
    VariableRow* row = dialog.table()->addRow({});
    QTest::keyClicks(row->nameField(), QStringLiteral("base"));
    QTest::keyClicks(row->valueField(), QStringLiteral("https://api.example"));
    // A blank name keeps the old one.
    dialog.list()->item(1)->setText(QStringLiteral("  "));
    EXPECT_EQ(dialog.list()->item(1)->text(), QStringLiteral("local"));

    dialog.list()->setCurrentRow(2);  // staging, the active one
    dialog.deleteCurrent();
    ui_test::settle();
    // After staging is deleted the current row moves to the row after it, the new environment.
    EXPECT_EQ(dialog.list()->currentItem()->text(), QStringLiteral("prod"));
    dialog.save();
    ui_test::settle();
    // The result is not asserted; the ASSERT_EQ below fails if the save has not arrived. The wait
    // ends once the second environment has come back from the store with an id.
    test_support::waitUntil(
        [&] {
            return state().environments.environments.size() == 2 &&
                   state().environments.environments[1].id.has_value();
        },
        5000);

    const QList<Environment>& saved = state().environments.environments;
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].name, QStringLiteral("local"));
    EXPECT_EQ(saved[1].name, QStringLiteral("prod"));
    EXPECT_EQ(saved[1].variables,
              (EnvironmentVariables{
                  {QStringLiteral("base"), QStringLiteral("https://api.example"), false}}));
    EXPECT_EQ(state().activeId, std::nullopt);
    EXPECT_EQ(selector()->choice()->currentText(), QStringLiteral("No environment"));
    // Three items: the none entry, local and prod.
    EXPECT_EQ(selector()->choice()->count(), 3);

    // What was saved is what a later run loads.
    provider::ProviderContainer nextRun;
    // A fresh container over the same keyring entries loads from the store; equality shows that
    // names, variables and secret flags survive the round trip.
    nextRun.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
    test_support::await(nextRun.notifier(environmentsProvider).ensureLoaded());
    EXPECT_EQ(nextRun.read(environmentsProvider).environments, state().environments);
}

// Each pass sets whether the fake keyring is running, which decides whether the dialog's line
// about where secrets live mentions the system keyring; the dark pass has it running and the light
// one does not, so each theme's screenshot shows one case.
TEST_F(ApiPlaygroundEnvironmentsTest, SecretsAreMaskedUntilRevealedAndTheEditorSaysWhereTheyAre) {
    for (const bool dark : {true, false}) {
        keyring->running = dark;  // one screenshot of each place
        enter(dark);
        environments().setActive(idOf(0));
        EnvironmentsDialog dialog(container, app.get());
        dialog.show();
        ui_test::settle();
        ASSERT_EQ(dialog.table()->rows().size(), 2);
        VariableRow* plain = dialog.table()->rows()[0];
        VariableRow* secret = dialog.table()->rows()[1];
        EXPECT_EQ(plain->valueField()->echoMode(), QLineEdit::Normal);
        EXPECT_FALSE(plain->revealButton()->isVisible());
        EXPECT_EQ(secret->valueField()->echoMode(), QLineEdit::Password);
        // A masked field must not show even the start of the secret.
        EXPECT_FALSE(secret->valueField()->displayText().contains(QStringLiteral("eyJ")));
        EXPECT_TRUE(secret->revealButton()->isVisible());
        EXPECT_EQ(dialog.secretsPlaceLine()->text().contains(QStringLiteral("system keyring")),
                  dark);

        saveScreenshot(dialog, QString::fromLatin1(dark ? "api_playground_environments_dark"
                                                        : "api_playground_environments_light"));

        QTest::mouseClick(secret->revealButton(), Qt::LeftButton);
        EXPECT_EQ(secret->valueField()->displayText(), kSecret);
        QTest::mouseClick(secret->revealButton(), Qt::LeftButton);
        EXPECT_EQ(secret->valueField()->echoMode(), QLineEdit::Password);
        // Marking a plain value secret masks it at once.
        QTest::mouseClick(plain->secretMark(), Qt::LeftButton);
        EXPECT_EQ(plain->valueField()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dialog.draft().environments[0].variables[0].secret);
        dialog.reject();
        saveScreenshot(*app,
                       QString::fromLatin1(dark ? "api_playground_environment_selector_dark"
                                                : "api_playground_environment_selector_light"));
    }
}

// With local active, plain values are written into the code as literals, while the secret becomes
// a Dart compile-time constant read with String.fromEnvironment, named in a --dart-define hint and
// joined into the string where it is used. In a query it is wrapped in Uri.encodeComponent. Under
// staging, which has no token, the placeholder stays as written and the status bar names it.
TEST_F(ApiPlaygroundEnvironmentsTest,
       CopyAsDartWritesPlainValuesAndReadsSecretsFromTheEnvironment) {
    environments().setActive(idOf(0));
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(copyRequestAsDart(
        container, RequestType::get, QStringLiteral("{{base}}/users?v={{version}}"),
        {{QStringLiteral("Authorization"), QStringLiteral("Bearer {{token}}"), true}}, QString()));
    const QString code = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(code.contains(kSecret)) << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("'http://127.0.0.1:8080/users?v=v2'")))
        << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("const token = String.fromEnvironment('token');")))
        << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("--dart-define=token=")));
    EXPECT_TRUE(code.contains(QStringLiteral("'Authorization': 'Bearer ' + token")))
        << code.toStdString();
    // A secret in the query, where a send puts values in percent-encoded, is
    // read the same way and encoded by the program.
    ASSERT_TRUE(copyRequestAsDart(container, RequestType::get,
                                  QStringLiteral("{{base}}/x?t={{token}}&v={{version}}"), {},
                                  QString()));
    const QString inQuery = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(inQuery.contains(kSecret)) << inQuery.toStdString();
    EXPECT_TRUE(inQuery.contains(
        QStringLiteral("'http://127.0.0.1:8080/x?t=' + Uri.encodeComponent(token) + '&v=v2'")))
        << inQuery.toStdString();

    // A variable without a value stays as written and is named.
    environments().setActive(idOf(1));
    ASSERT_TRUE(copyRequestAsDart(container, RequestType::get,
                                  QStringLiteral("{{base}}/x?t={{token}}"), {}, QString()));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
        QStringLiteral("'https://staging.example/x?t={{token}}'")));
    EXPECT_EQ(container.read(statusBarController).message(),
              "Copied the request as Dart code; no value for {{token}}, left as written");
}

}  // namespace
