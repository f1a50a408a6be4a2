// The tabs' "Auth" settings in the store, their secrets in the keyring when
// one runs: what comes back after a restart, where the secrets are, and
// that nothing outlives its tab.
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fake_keyring.h"
#include "local_db_fixture.h"
#include "tools/api_playground/store/api_environments_g.h"
#include "tools/api_playground/store/api_tool_auth.h"
#include "tools/api_playground/store/api_tool_headers.h"
#include "tools/api_playground/store/request_auth_repo.h"

namespace {

using namespace local_db_test;

// Three distinct secrets, the password with a non-ASCII character, so that holdsASecret can look
// for each in the raw store bytes.
const QString kToken = QStringLiteral("tok-b3a1e9-s3cr3t");
const QString kPassword = QStringLiteral(u"pw-\u00e9-71c4");
const QString kKeyValue = QStringLiteral("key-55d0aa");

// Every kind's fields filled, so that a field lost on the way shows.
RequestAuth sample(AuthKind kind) {
    return RequestAuth{
        kind,      kToken, QStringLiteral(u"al\u00efce"), kPassword, QStringLiteral("X-Api-Key"),
        kKeyValue, true};
}

// True when the UTF-8 bytes of any secret appear anywhere in bytes, as storeBytes() gathers them
// from every file in the folder.
bool holdsASecret(const QByteArray& bytes) {
    return bytes.contains(kToken.toUtf8()) || bytes.contains(kPassword.toUtf8()) ||
           bytes.contains(kKeyValue.toUtf8());
}

class RequestAuthStoreTest : public LocalDbTest {
  protected:
    // Built lazily on localDb(), with a FakeKeyring over the shared keyring_ entries.
    RequestAuthRepo& repo() {
        if (!repo_) {
            repo_ = std::make_unique<RequestAuthRepo>(localDb(),
                                                      std::make_unique<FakeKeyring>(keyring_));
        }
        return *repo_;
    }

    // The repo goes first because it was built on the LocalDb that restart() destroys.
    void restartAll() {
        repo_.reset();
        restart();
    }

    RequestAuthRepo::Loaded load(std::int64_t tab) { return await(repo().load(tab)); }

    // Shared with every FakeKeyring the repo gets, so entries and switches survive restartAll(),
    // as a real keyring outlives the application.
    std::shared_ptr<FakeKeyring::Entries> keyring_ = std::make_shared<FakeKeyring::Entries>();
    std::unique_ptr<RequestAuthRepo> repo_;
    std::vector<RequestAuthRepo::SaveReport> reports_;
    // Collects every save report; tests that pass it then check how many came.
    RequestAuthRepo::Reporter reporter_ = [this](const RequestAuthRepo::SaveReport& report) {
        reports_.push_back(report);
    };
};

// The keyring pass runs first, so the store holds no secret when it is checked then; the pass
// without a keyring adds them, as its store check expects. texts is cleared at the end so the
// second pass counts from zero.
TEST_F(RequestAuthStoreTest, EveryKindComesBackAfterARestartWithOrWithoutAKeyring) {
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "with a keyring" : "without a keyring");
        keyring_->running = running;
        const AuthKind kinds[] = {AuthKind::bearer, AuthKind::basic, AuthKind::apiKey,
                                  AuthKind::none};
        std::vector<std::int64_t> tabs;
        for (const AuthKind kind : kinds) {
            tabs.push_back(addNew());
            await(repo().save(tabs.back(), sample(kind), reporter_));
        }
        // A tab never given a setting, which must load as a default RequestAuth.
        const std::int64_t without = addNew();
        restartAll();

        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const RequestAuthRepo::Loaded loaded = load(tabs[i]);
            EXPECT_EQ(loaded.auth, sample(kinds[i])) << i;
            EXPECT_FALSE(loaded.secretsNotRead);
        }
        EXPECT_EQ(load(without).auth, RequestAuth{});
        EXPECT_EQ(holdsASecret(storeBytes(dir_.path())), !running);
        // One keyring entry per saved tab, four with a keyring, the tab whose kind is none
        // included.
        EXPECT_EQ(keyring_->texts.size(), running ? 4 : 0);
        EXPECT_TRUE(reports_.empty());
        EXPECT_EQ(modeOf(storeFile()), 0600u);
        keyring_->texts.clear();
    }
}

// Secrets written to the store while no keyring ran are still read from there once one runs, and
// loading does not copy them into it.
TEST_F(RequestAuthStoreTest, SecretsStoredWithoutAKeyringAreReadBackOnceOneRuns) {
    keyring_->running = false;
    const std::int64_t tab = addNew();
    await(repo().save(tab, sample(AuthKind::basic)));
    restartAll();
    keyring_->running = true;
    EXPECT_EQ(load(tab).auth, sample(AuthKind::basic));
    EXPECT_TRUE(keyring_->texts.isEmpty());
}

TEST_F(RequestAuthStoreTest, AKeyringThatRefusesLeavesTheSecretsInTheStoreAndSaysSo) {
    keyring_->refusesWrites = true;
    const std::int64_t tab = addNew();
    await(repo().save(tab, sample(AuthKind::bearer), reporter_));
    ASSERT_EQ(reports_.size(), 1u);
    // A refusing keyring gives one report: the secrets were kept in the store and nothing went
    // unsaved. After a restart they load from the store.
    EXPECT_TRUE(reports_[0].keptInStore);
    EXPECT_TRUE(reports_[0].notSaved.isEmpty());
    restartAll();
    keyring_->refusesWrites = false;
    EXPECT_EQ(load(tab).auth, sample(AuthKind::bearer));
}

TEST_F(RequestAuthStoreTest, SecretsInAKeyringThatIsGoneReadAsEmptyAndAreNamed) {
    const std::int64_t tab = addNew();
    await(repo().save(tab, sample(AuthKind::apiKey)));
    restartAll();
    keyring_->running = false;

    const RequestAuthRepo::Loaded loaded = load(tab);
    // The keyring is switched off only after the save, so the secrets are in it but unreachable.
    // They load empty and are flagged by secretsNotRead, while the other fields come back.
    EXPECT_TRUE(loaded.secretsNotRead);
    RequestAuth expected = sample(AuthKind::apiKey);
    expected.token.clear();
    expected.password.clear();
    expected.keyValue.clear();
    EXPECT_EQ(loaded.auth, expected);
}

TEST_F(RequestAuthStoreTest, ClearedSecretsTakeTheirKeyringEntryWithThem) {
    const std::int64_t tab = addNew();
    await(repo().save(tab, sample(AuthKind::bearer)));
    ASSERT_EQ(keyring_->texts.size(), 1);
    RequestAuth cleared = sample(AuthKind::bearer);
    cleared.token.clear();
    cleared.password.clear();
    cleared.keyValue.clear();
    await(repo().save(tab, cleared));
    // settle() lets the removal of the keyring entry finish before it is checked.
    settle();
    EXPECT_TRUE(keyring_->texts.isEmpty());
    restartAll();
    EXPECT_EQ(load(tab).auth, cleared);
}

TEST_F(RequestAuthStoreTest, EditsOfPlainFieldsWriteNoKeyringEntryAgain) {
    const std::int64_t tab = addNew();
    RequestAuth auth = sample(AuthKind::basic);
    auth.user.clear();
    await(repo().save(tab, auth));
    for (const QChar c : QStringLiteral("alice")) {
        auth.user.append(c);
        await(repo().save(tab, auth));
    }
    // Six saves that change only the user write the keyring once, at the first save, since the
    // secrets never change.
    EXPECT_EQ(keyring_->writes, 1);
    settle();
    restartAll();
    EXPECT_EQ(load(tab).auth, auth);
}

TEST_F(RequestAuthStoreTest, TypingWhileTheKeyringAnswersLateStoresTheLastEdit) {
    // Each keyring write takes 30 ms, so the later saves, one per character of kToken, are all
    // issued while the first one waits.
    keyring_->writeDelayMs = 30;
    const std::int64_t tab = addNew();
    RequestAuth auth;
    auth.kind = AuthKind::bearer;
    std::vector<QCoro::Task<>> saves;
    // Each keystroke asks for a save while the first is still with the keyring.
    for (const QChar c : kToken) {
        auth.token.append(c);
        saves.push_back(repo().save(tab, auth, reporter_));
    }
    // Only the first task is awaited; settle() finishes the last save before the restart.
    await(std::move(saves.front()));
    // The first save and the last; those between were replaced as they waited.
    EXPECT_EQ(keyring_->writes, 2);
    settle();
    restartAll();
    keyring_->writeDelayMs = 0;
    EXPECT_EQ(load(tab).auth, auth);
    // No reports: saves replaced while waiting count as neither failed nor kept in the store.
    EXPECT_TRUE(reports_.empty());
}

TEST_F(RequestAuthStoreTest, TheSettingGoesWithItsTabAndNothingOutlivesIt) {
    const std::int64_t closed = addNew();
    const std::int64_t kept = addNew();
    await(repo().save(closed, sample(AuthKind::bearer)));
    await(repo().save(closed, sample(AuthKind::basic)));  // a background write
    await(repo().save(kept, sample(AuthKind::apiKey)));
    // Two entries, one per tab: the second save of closed replaced its first.
    ASSERT_EQ(keyring_->texts.size(), 2);
    await(repo().removeTab(closed));
    settle();

    objectdb::Database& db = *await(localDb().openDB());
    EXPECT_FALSE(apiToolAuths(db).get(closed).has_value());
    EXPECT_FALSE(apiTools(db).get(closed).has_value());
    // The only entry left is kept's, keyed "request auth <id>".
    EXPECT_EQ(keyring_->texts.keys(), QStringList{QStringLiteral("request auth %1").arg(kept)});
    // A late save for the closed tab (its editor saving as it closes) and one
    // for a tab that never was store nothing and leave no keyring entry.
    await(repo().save(closed, sample(AuthKind::bearer)));
    await(repo().save(999, sample(AuthKind::bearer)));
    settle();
    // One auth record and one keyring entry remain, both kept's, after the late saves.
    EXPECT_EQ(apiToolAuths(db).count(), 1u);
    EXPECT_EQ(keyring_->texts.size(), 1);
    EXPECT_EQ(load(kept).auth, sample(AuthKind::apiKey));
}

TEST_F(RequestAuthStoreTest, ATabClosedWhileTheKeyringWritesLeavesNoEntryBehind) {
    keyring_->writeDelayMs = 30;
    // Each pass starts a save whose keyring write takes 30 ms, removes the tab while it waits,
    // then lets it finish. The later-save pass also checks that the entry from its earlier save is
    // gone.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "its first save" : "a later save");
        const std::int64_t tab = addNew();
        if (!first) {
            await(repo().save(tab, sample(AuthKind::basic)));
        }
        RequestAuth changed = sample(AuthKind::bearer);
        changed.token = QStringLiteral("another-token");
        QCoro::Task<> saving = repo().save(tab, changed);
        // Removed through LocalDb, not the repo, while the save is still waiting on the keyring.
        await(localDb().removeApiToolInstance(tab));
        await(std::move(saving));
        settle();
        EXPECT_TRUE(keyring_->texts.isEmpty());
        EXPECT_FALSE(apiToolAuths(*await(localDb().openDB())).get(tab).has_value());
    }
}

TEST_F(RequestAuthStoreTest, AStoreFromBeforeAuthOpensWithEverythingIntact) {
    // A store as the application wrote it before the auth setting existed:
    // tabs, header rows and environments.
    const RequestHeaders rows = {
        {QStringLiteral("Authorization"), QStringLiteral("Bearer x"), true}};
    // Only the four earlier collections are declared, so the store is opened afterwards with the
    // auth collection new to it.
    const std::int64_t posted =
        writeEarlierStore(
            dir_.path(),
            {apiToolSchema().descriptor, apiToolHeadersSchema().descriptor,
             apiEnvironmentSchema().descriptor, apiGlobalVariablesSchema().descriptor},
            QStringLiteral(u"{\"a\": \"\u00e9\"}"), rows,
            [](objectdb::Database& old) {
                StoredVariables environment{objectdb::kAutoIncrement,
                                            QStringLiteral("local"),
                                            {{QStringLiteral("base"), QStringLiteral("x"), false}},
                                            false};
                apiEnvironments(old).put(environment);
            })
            .posted;
    // These collections' rows are read raw before the open, load and save, and compared after
    // them. Each must be non-empty for the comparison to mean anything.
    const std::int64_t collections[] = {apiToolSchema().descriptor.id,
                                        apiToolHeadersSchema().descriptor.id,
                                        apiEnvironmentSchema().descriptor.id};
    std::vector<StoredRows> before;
    for (const std::int64_t collection : collections) {
        before.push_back(storedRows(storeFile(), collection));
        ASSERT_FALSE(before.back().empty());
    }

    // Before any save, the posted tab's setting reads as a default RequestAuth.
    EXPECT_EQ(load(posted).auth, RequestAuth{});
    await(repo().save(posted, sample(AuthKind::basic)));
    restartAll();

    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(storedRows(storeFile(), collections[i]), before[i]) << i;
    }
    EXPECT_EQ(await(localDb().getRequestHeaders(posted)), rows);
    // Both tabs the earlier store holds are still listed.
    EXPECT_EQ(await(localDb().getAllApiToolInstances()).size(), 2);
    EXPECT_EQ(load(posted).auth, sample(AuthKind::basic));
}

TEST_F(RequestAuthStoreTest, ADamagedSettingReadsAsNoneIsNamedAndIsReplacedByTheNextSave) {
    objectdb::Database& db = *await(localDb().openDB());
    // The auth collection's layout gives the offset of its auth field, used to build damaged
    // records by hand.
    const objectdb::ObjectLayout& layout = db.layout(apiToolAuthSchema().descriptor.id);
    struct Case {
        const char* name;
        QString text;
    };
    // Four damages: truncated JSON, an unknown kind, a missing field and a field of the wrong
    // type. Each must read as a default RequestAuth.
    const Case cases[] = {
        {"no JSON", QStringLiteral("{\"kind\": ")},
        {"an unknown kind",
         QStringLiteral("{\"kind\":\"digest\",\"token\":\"\",\"user\":\"\",\"password\":\"\","
                        "\"keyName\":\"\",\"keyValue\":\"\",\"keyInQuery\":false}")},
        {"a field missing", QStringLiteral("{\"kind\":\"bearer\",\"token\":\"t\"}")},
        {"a field of the wrong type",
         QStringLiteral("{\"kind\":\"bearer\",\"token\":1,\"user\":\"\",\"password\":\"\","
                        "\"keyName\":\"\",\"keyValue\":\"\",\"keyInQuery\":false}")},
    };
    for (const Case& c : cases) {
        // A tab each: the store names a damaged object once a run.
        const std::int64_t tab = addNew();
        await(repo().save(tab, sample(AuthKind::bearer)));
        // A record holding only the damaged text in its auth field, put over the tab's saved
        // setting in one write transaction.
        objectdb::ObjectWriter writer(layout.fixedSize(), 256);
        writer.writeString(layout.offsets()[api_tool_auth_g::kAuth], c.text);
        db.writeTxnSync([&] {
            db.putObject(apiToolAuthSchema().descriptor.id, tab, writer.fixedSize(),
                         writer.bytes());
        });
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(tab).auth, RequestAuth{}) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("damaged object " + std::to_string(tab)), std::string::npos)
            << c.name << err;
        // The message must not contain the token the earlier save stored.
        EXPECT_EQ(err.find(kToken.toStdString()), std::string::npos) << c.name;

        // A normal save replaces the damaged record, and loading then gives the new setting.
        await(repo().save(tab, sample(AuthKind::apiKey)));
        settle();
        EXPECT_EQ(load(tab).auth, sample(AuthKind::apiKey)) << c.name;
    }
}

}  // namespace
