// The "Auth" panel on real widgets: what the user types reaches its
// callback, secrets stay masked until revealed, switching the kind keeps
// what was typed for the others; and, wired as the editor wires its
// sections, the setting reaches the store, the next run and the send.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fake_keyring.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/request_auth_panel.h"
#include "tools/api_playground/editor/request_headers_section.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "tools/api_playground/state/environment_providers.h"
#include "widgets/flat_button.h"
#include "widgets/icon_button.h"

namespace {

// Secrets with texts unlike anything else in the tests, so logs, displayed text and generated code
// can be searched for them.
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.dG9r");
const QString kPassword = QStringLiteral("hunter2-p4ss");

// Each test gets a local server whose /echo route answers with the request as JSON, and a
// FakeKeyring in the container whose shared entries the test keeps in `keyring`.
class ApiPlaygroundAuthTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.route("/echo", {.echo = true});
        // The keyring is handed over through its provider while the test keeps the entries, to
        // switch it off or look at its texts later.
        container.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
    }

    // The store outlives the test: later tests find no environments whose
    // secrets they cannot read.
    void TearDown() override {
        // await drives the save to its end on the event loop before the next test starts.
        test_support::await(container.notifier(environmentsProvider).save({}));
    }

    // The editor's own panel, its section opened from the fold line once the
    // tab's setting has loaded.
    RequestAuthPanel* openAuth() {
        // The panel stays disabled until the tab's setting has loaded; EXPECT rather than ASSERT
        // lets the test go on and report what else fails.
        RequestAuthPanel* panel = editor()->authPanel();
        EXPECT_TRUE(test_support::waitUntil([&] {
            ui_test::settle();
            return panel->isEnabled();
        }));
        // The fold button toggles the section, so it is clicked only when the section is shut.
        if (!editor()->sections()->isOpen(RequestSection::auth)) {
            editor()->sections()->foldButton(RequestSection::auth)->click();
            ui_test::settle();
        }
        return panel;
    }

    static void chooseKind(RequestAuthPanel* panel, AuthKind kind) {
        // The combo's index follows the AuthKind order: none 0, bearer 1, basic 2, apiKey 3, as
        // the labels checked in the first test show.
        panel->kindChoice()->setCurrentIndex(static_cast<int>(kind));
        ui_test::settle();
    }

    static void type(QLineEdit* field, const QString& text) {
        // Focus first, so the key clicks land in this field as a user's typing would.
        field->setFocus();
        QTest::keyClicks(field, text);
        ui_test::settle();
    }

    TestHttpServer server;
    std::shared_ptr<FakeKeyring::Entries> keyring = std::make_shared<FakeKeyring::Entries>();
};

TEST_F(ApiPlaygroundAuthTest, EachKindShowsItsFieldsAndSwitchingKeepsWhatWasTyped) {
    // A panel of its own, outside the editor, so each edit can be counted through its callback.
    RequestAuthPanel panel;
    std::vector<RequestAuth> edits;
    panel.setOnEdited([&edits](const RequestAuth& auth) { edits.push_back(auth); });
    panel.resize(700, RequestAuthPanel::rowHeight);
    panel.show();
    ui_test::settle();

    struct Shown {
        AuthKind kind;
        QList<QWidget*> fields;
        const char* summary;
    };
    // For each kind, the widgets that must be visible and the fold-line summary; none has an empty
    // summary.
    const Shown kinds[] = {
        {AuthKind::none, {panel.noneNote()}, ""},
        {AuthKind::bearer, {panel.tokenField(), panel.revealButton()}, "Bearer"},
        {AuthKind::basic,
         {panel.userField(), panel.passwordField(), panel.revealButton()},
         "Basic"},
        {AuthKind::apiKey,
         {panel.keyNameField(), panel.keyValueField(), panel.revealButton(),
          panel.keyPlaceChoice()},
         "API key"},
    };
    const QList<QWidget*> all = {
        panel.noneNote(),     panel.tokenField(),    panel.userField(),    panel.passwordField(),
        panel.keyNameField(), panel.keyValueField(), panel.revealButton(), panel.keyPlaceChoice()};
    for (const Shown& shown : kinds) {
        chooseKind(&panel, shown.kind);
        // Every widget is checked on every kind, so a field of another kind left visible fails
        // too.
        for (QWidget* widget : all) {
            EXPECT_EQ(widget->isVisible(), shown.fields.contains(widget))
                << shown.summary << " " << widget->objectName().toStdString();
        }
        EXPECT_EQ(panel.summary(), QString::fromLatin1(shown.summary));
        EXPECT_EQ(panel.kindChoice()->currentText(),
                  QStringList({"None", "Bearer token", "Basic", "API key"})
                      .at(static_cast<int>(shown.kind)));
    }
    // Each choice was an edit of its own.
    ASSERT_EQ(edits.size(), 3u);
    // The fresh panel already shows none, so choosing it changes nothing: four choices make three
    // edits, the last for apiKey.
    EXPECT_EQ(edits.back().kind, AuthKind::apiKey);

    // Typed into each kind in turn, every keystroke an edit.
    chooseKind(&panel, AuthKind::bearer);
    type(panel.tokenField(), kToken);
    EXPECT_EQ(edits.back().token, kToken);
    chooseKind(&panel, AuthKind::basic);
    type(panel.userField(), QStringLiteral("alice"));
    type(panel.passwordField(), kPassword);
    chooseKind(&panel, AuthKind::apiKey);
    type(panel.keyNameField(), QStringLiteral("X-Key"));
    type(panel.keyValueField(), QStringLiteral("{{key}}"));
    // Index 1 puts the key in the query, which is the true at the end of the expected setting
    // below.
    panel.keyPlaceChoice()->setCurrentIndex(1);
    // Edits are counted from here, so switching back to bearer must add exactly one.
    const std::size_t before = edits.size();

    // Back to bearer: the token is there, and so is everything else.
    chooseKind(&panel, AuthKind::bearer);
    EXPECT_EQ(panel.tokenField()->text(), kToken);
    // Switching the kind changes only the kind; the token, user, password, key name, key value and
    // query choice typed earlier all stay.
    const RequestAuth expected{AuthKind::bearer,
                               kToken,
                               QStringLiteral("alice"),
                               kPassword,
                               QStringLiteral("X-Key"),
                               QStringLiteral("{{key}}"),
                               true};
    EXPECT_EQ(panel.auth(), expected);
    ASSERT_EQ(edits.size(), before + 1);
    EXPECT_EQ(edits.back(), expected);

    // Showing a setting is no edit.
    panel.setAuth(RequestAuth{});
    EXPECT_EQ(edits.size(), before + 1);
    EXPECT_EQ(panel.summary(), QString());
    EXPECT_TRUE(panel.noneNote()->isVisible());
    EXPECT_TRUE(panel.tokenField()->text().isEmpty());
}

TEST_F(ApiPlaygroundAuthTest, SecretsAreMaskedUntilRevealedAndMaskedAgainOnASwitch) {
    RequestAuthPanel panel;
    // Every secret field holds a value, so each can be checked for masking whatever kind is shown.
    panel.setAuth(RequestAuth{AuthKind::basic, kToken, QStringLiteral("alice"), kPassword,
                              QStringLiteral("X-Key"), QStringLiteral("key-v4lue"), false});
    panel.show();
    ui_test::settle();
    const QList<QLineEdit*> secrets = {panel.tokenField(), panel.passwordField(),
                                       panel.keyValueField()};
    // Checks each secret field's echo mode and also that the password's displayed text does not
    // show it.
    auto masked = [&] {
        for (QLineEdit* field : secrets) {
            if (field->echoMode() != QLineEdit::Password) {
                return false;
            }
        }
        return !panel.passwordField()->displayText().contains(kPassword);
    };
    EXPECT_TRUE(masked());
    EXPECT_EQ(panel.userField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(panel.revealButton()->glyph(), MaterialIcons::visibility);

    // A click reveals and switches the glyph; a second click masks again.
    QTest::mouseClick(panel.revealButton(), Qt::LeftButton);
    EXPECT_TRUE(panel.isRevealed());
    EXPECT_EQ(panel.passwordField()->displayText(), kPassword);
    EXPECT_EQ(panel.revealButton()->glyph(), MaterialIcons::visibilityOff);
    QTest::mouseClick(panel.revealButton(), Qt::LeftButton);
    EXPECT_TRUE(masked());

    // Revealed, then another kind chosen or another setting shown: masked.
    panel.setRevealed(true);
    chooseKind(&panel, AuthKind::apiKey);
    EXPECT_TRUE(masked());
    EXPECT_FALSE(panel.keyValueField()->displayText().contains(QStringLiteral("key-v4lue")));
    panel.setRevealed(true);
    EXPECT_EQ(panel.keyValueField()->displayText(), QStringLiteral("key-v4lue"));
    // Showing the panel's own setting again, unchanged, still masks.
    panel.setAuth(panel.auth());
    EXPECT_TRUE(masked());
}

TEST_F(ApiPlaygroundAuthTest, TheSettingReachesTheSendTheStoreAndTheNextRunInBothModes) {
    // Dark runs with the keyring on and light with it off, so one loop covers both places the
    // secret can be kept.
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        keyring->running = dark;  // the keyring path, then the store's
        enter(dark);
        RequestAuthPanel* panel = openAuth();
        // The tab's id names its keyring entry, "request auth <id>", checked after the flush
        // below.
        const std::int64_t id = *editor()->content()->tool().id();
        chooseKind(panel, AuthKind::bearer);
        type(panel->tokenField(), kToken);
        EXPECT_EQ(editor()->sections()->foldButton(RequestSection::auth)->text(),
                  QStringLiteral("Auth (Bearer)"));
        EXPECT_EQ(panel->tokenField()->echoMode(), QLineEdit::Password);

        // The editor's Send takes the tab's setting.
        editor()->urlInput()->setText(server.url(QStringLiteral("/echo")));
        // Standard output is captured across the send, so the token can be shown not to be
        // printed.
        testing::internal::CaptureStdout();
        editor()->sendButton()->click();
        // Waits until the server has the request and the controller holds no request in flight any
        // more.
        ASSERT_TRUE(test_support::waitUntil([&] {
            ui_test::settle();
            return !server.requests().isEmpty() && !editor()->controller().state().requestState();
        }));
        const std::string printed = testing::internal::GetCapturedStdout();
        // The server lower-cases header names, so "authorization" finds the header however it was
        // spelled.
        EXPECT_EQ(server.requests().last().headers.value("authorization"),
                  "Bearer " + kToken.toUtf8());
        EXPECT_EQ(printed.find(kToken.toStdString()), std::string::npos) << printed;
        EXPECT_EQ(container.read(statusBarController).message(), "OK");
        saveScreenshot(*app, QString::fromLatin1(dark ? "api_playground_auth_bearer_dark"
                                                      : "api_playground_auth_bearer_light"));

        chooseKind(panel, AuthKind::apiKey);
        type(panel->keyNameField(), QStringLiteral("X-Api-Key"));
        type(panel->keyValueField(), QStringLiteral("key-v4lue"));
        panel->keyPlaceChoice()->setCurrentIndex(1);
        QTest::mouseClick(panel->revealButton(), Qt::LeftButton);
        ui_test::settle();
        saveScreenshot(*app, QString::fromLatin1(dark ? "api_playground_auth_api_key_dark"
                                                      : "api_playground_auth_api_key_light"));
        // Pending body writes are flushed, so the setting has reached the store or keyring before
        // it is read back.
        container.read(localDbProvider).flushBodyWrites();
        ui_test::settle();
        // The entry exists only in the dark pass, with the keyring running; with it off the secret
        // must not appear there.
        EXPECT_EQ(keyring->texts.contains(QStringLiteral("request auth %1").arg(id)), dark);

        // The next run finds the tab's setting, every kind's fields with it.
        const RequestAuth edited = panel->auth();
        // A fresh container sharing the same keyring entries plays the next start of the app.
        provider::ProviderContainer nextRun;
        nextRun.notifier(secretKeyringProvider).setState(std::make_shared<FakeKeyring>(keyring));
        // A new content for the same tool, so the setting can only come from what was stored.
        auto content = std::make_shared<ApiPlaygroundToolContent>(editor()->content()->tool());
        test_support::await(loadRequestAuth(nextRun, content, {}));
        ASSERT_TRUE(content->auth().has_value());
        EXPECT_EQ(*content->auth(), edited);
        EXPECT_EQ(content->auth()->token, kToken);

        // Closing the tab takes the setting and its keyring entry with it.
        clickClose(headerOf(id));
        // The keyring entry's removal can finish after the click, so the test waits for it instead
        // of checking at once.
        ASSERT_TRUE(test_support::waitUntil([&] {
            ui_test::settle();
            return keyring->texts.isEmpty();
        }));
        keyring->texts.clear();
    }
}

TEST_F(ApiPlaygroundAuthTest, CopyAsDartCarriesTheAuthWithSecretsReadFromTheEnvironment) {
    // One environment with a secret variable, token, and a plain one, user.
    Environments set;
    set.environments = {{std::nullopt,
                         QStringLiteral("local"),
                         {{QStringLiteral("token"), kToken, true},
                          {QStringLiteral("user"), QStringLiteral("alice"), false}}}};
    EnvironmentsController& environments = container.notifier(environmentsProvider);
    test_support::await(environments.save(set));
    // Made active so the {{token}} and {{user}} references in the cases below resolve against it.
    environments.setActive(*environments.current().environments.environments[0].id);

    struct Case {
        const char* name;
        RequestAuth auth;
        RequestHeaders rows;
        QString expected;  // in the code with its whitespace simplified
        bool readsToken;   // declares the secret's constant
    };
    // The last case has a header row named Authorization, which takes the place of the bearer
    // setting, so no secret is read.
    const Case cases[] = {
        {"bearer from a secret",
         RequestAuth{AuthKind::bearer, QStringLiteral("{{token}}"), {}, {}, {}, {}, false},
         {},
         QStringLiteral("'Authorization': 'Bearer ' + token"),
         true},
        {"basic with a plain variable",
         RequestAuth{AuthKind::basic,
                     {},
                     QStringLiteral("{{user}}"),
                     QStringLiteral("{{token}}"),
                     {},
                     {},
                     false},
         {},
         QStringLiteral("'Authorization': 'Basic ' + base64Encode(utf8.encode('alice:' + "
                        "token))"),
         true},
        {"a key in the query",
         RequestAuth{AuthKind::apiKey,
                     {},
                     {},
                     {},
                     QStringLiteral("key"),
                     QStringLiteral("{{token}}"),
                     true},
         {},
         QStringLiteral("Uri.parse('https://api.example/items?key=' + Uri.encodeComponent(token))"),
         true},
        {"a key as a header",
         RequestAuth{AuthKind::apiKey,
                     {},
                     {},
                     {},
                     QStringLiteral("X-Key"),
                     QStringLiteral("k-{{user}}"),
                     false},
         {},
         QStringLiteral("'X-Key': 'k-alice'"),
         false},
        {"a header row that wins",
         RequestAuth{AuthKind::bearer, QStringLiteral("{{token}}"), {}, {}, {}, {}, false},
         {{QStringLiteral("Authorization"), QStringLiteral("Token row"), true}},
         QStringLiteral("'Authorization': 'Token row'"),
         false},
    };
    for (const Case& c : cases) {
        // Cleared per case so text copied by an earlier case cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(copyRequestAsDart(container, RequestType::get,
                                      QStringLiteral("https://api.example/items"), c.rows,
                                      QString(), c.auth))
            << c.name;
        const QString code = QGuiApplication::clipboard()->text();
        // No case may paste the secret's value; a secret becomes a String.fromEnvironment read,
        // while a plain variable is written in, as 'k-alice' shows.
        EXPECT_FALSE(code.contains(kToken)) << c.name << code.toStdString();
        // simplified() collapses line breaks and indentation, so the expected snippet matches
        // however the code is laid out.
        EXPECT_TRUE(code.simplified().contains(c.expected)) << c.name << code.toStdString();
        EXPECT_EQ(code.contains(QStringLiteral("String.fromEnvironment('token')")), c.readsToken)
            << c.name << code.toStdString();
    }
}

}  // namespace
