/*
 * Checks the environment repository over the local store. Environments and global variables are
 * saved and then read back after both the repository and the store restart, and secret variables
 * go either to a keyring or into the store. The fixture builds the repository lazily on the local
 * database with a FakeKeyring over one shared Entries object. Tests can therefore switch that
 * keyring's running and refusing flags and read its stored texts between calls. Further tests
 * damage a stored object or write a store in an earlier layout, then check what loading makes of
 * it.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fake_keyring.h"
#include "local_db_fixture.h"
#include "tools/api_playground/store/api_environments_g.h"
#include "tools/api_playground/store/api_tool_headers.h"
#include "tools/api_playground/store/environment_repo.h"

namespace {

using namespace local_db_test;

// A secret value that the byte searches look for in the store files and in the keyring texts.
const QString kSecret = QStringLiteral("tok-7f3a9c-s3cr3t");

// Two environments without ids, which the store assigns on save, plus two globals. The third field
// of a variable is its secret flag, set only on "token" and "apiKey". The "quote" value mixes a
// quote, a non-ASCII letter, a newline and a {{base}} reference, all of which must load back
// exactly as written.
Environments sample() {
    Environments set;
    set.environments = {
        {std::nullopt,
         QStringLiteral("local"),
         {{QStringLiteral("base"), QStringLiteral("http://127.0.0.1:8080"), false},
          {QStringLiteral("token"), kSecret, true},
          {QStringLiteral("quote"), QStringLiteral(u"\"a\" \u00e9\n{{base}}"), false}}},
        {std::nullopt,
         QStringLiteral(u"staging \u00e9"),
         {{QStringLiteral("base"), QStringLiteral("https://staging.example"), false}}},
    };
    set.globals = {{QStringLiteral("version"), QStringLiteral("v2"), false},
                   {QStringLiteral("apiKey"), QStringLiteral("global-key-91d2"), true}};
    return set;
}

class EnvironmentsStoreTest : public LocalDbTest {
  protected:
    // Built on first use over the current localDb(). The FakeKeyring receives the shared Entries,
    // so what it holds outlives each repository and survives restartAll.
    EnvironmentRepo& repo() {
        if (!repo_) {
            repo_ = std::make_unique<EnvironmentRepo>(localDb(),
                                                      std::make_unique<FakeKeyring>(keyring_));
        }
        return *repo_;
    }

    // The repository is dropped before the store restarts. The next repo() call then builds a
    // fresh one on the restarted store.
    void restartAll() {
        repo_.reset();
        restart();
    }

    // The keyring's contents and switches (running, refusesWrites, texts), shared by every
    // FakeKeyring the fixture creates.
    std::shared_ptr<FakeKeyring::Entries> keyring_ = std::make_shared<FakeKeyring::Entries>();
    std::unique_ptr<EnvironmentRepo> repo_;
};

// A fresh store loads as an empty Environments, and no secret is reported as unread.
TEST_F(EnvironmentsStoreTest, AnEmptyStoreHasNoEnvironmentsAndNoGlobals) {
    const EnvironmentRepo::Loaded loaded = await(repo().load());
    EXPECT_EQ(loaded.environments, Environments{});
    EXPECT_TRUE(loaded.secretsNotRead.isEmpty());
}

TEST_F(EnvironmentsStoreTest, EnvironmentsAndGlobalsComeBackAfterARestartInOrder) {
    // The same checks run once with a running keyring and once without. Saving an empty set at the
    // end clears the store and the keyring for the second pass. Ids come out in list order, and
    // keptInStore stays empty even when no keyring runs.
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "with a keyring" : "without a keyring");
        keyring_->running = running;
        const EnvironmentRepo::Saved saved = await(repo().save(sample()));
        ASSERT_EQ(saved.environments.environments.size(), 2);
        EXPECT_TRUE(saved.environments.environments[0].id.has_value());
        EXPECT_LT(*saved.environments.environments[0].id, *saved.environments.environments[1].id);
        EXPECT_TRUE(saved.keptInStore.isEmpty());
        restartAll();

        const EnvironmentRepo::Loaded loaded = await(repo().load());
        // The loaded set equals the saved one, ids included. Saving it again returns the same ids,
        // so a re-save creates no new objects.
        EXPECT_EQ(loaded.environments, saved.environments);
        EXPECT_TRUE(loaded.secretsNotRead.isEmpty());
        // Saving again what was loaded changes nothing.
        EXPECT_EQ(await(repo().save(loaded.environments)).environments, saved.environments);
        await(repo().save({}));
    }
}

// A third environment is added, then the first is renamed and the second deleted. After a restart
// the survivors keep their ids, and the raw object count shows that the deleted environment is
// really removed from the store.
TEST_F(EnvironmentsStoreTest, RenamingAndDeletingKeepTheOthersUnderTheirIds) {
    Environments set = await(repo().save(sample())).environments;
    set.environments.append({std::nullopt, QStringLiteral("third"), {}});
    set = await(repo().save(set)).environments;
    const std::int64_t firstId = *set.environments[0].id;
    const std::int64_t thirdId = *set.environments[2].id;

    set.environments[0].name = QStringLiteral("renamed");
    set.environments.removeAt(1);
    await(repo().save(set));
    restartAll();

    const Environments loaded = await(repo().load()).environments;
    ASSERT_EQ(loaded.environments.size(), 2);
    EXPECT_EQ(loaded.environments[0].id, firstId);
    EXPECT_EQ(loaded.environments[0].name, QStringLiteral("renamed"));
    EXPECT_EQ(loaded.environments[0].variables, sample().environments[0].variables);
    EXPECT_EQ(loaded.environments[1].id, thirdId);
    objectdb::Database& db = *await(localDb().openDB());
    EXPECT_EQ(apiEnvironments(db).count(), 2u);
}

TEST_F(EnvironmentsStoreTest, WithAKeyringSecretValuesNeverReachTheStoreFiles) {
    Environments set = await(repo().save(sample())).environments;
    EXPECT_EQ(repo().secretsPlace(), SecretsPlace::keyring);
    restartAll();

    // storeBytes reads the files under the store directory. Neither secret may appear there, while
    // plain values must. The keyring holds one text for the "local" environment and one for the
    // globals, since staging has no secret. The order of the two texts is not fixed, so either may
    // hold kSecret.
    const QByteArray files = storeBytes(dir_.path());
    EXPECT_FALSE(files.contains(kSecret.toUtf8()));
    EXPECT_FALSE(files.contains("global-key-91d2"));
    EXPECT_TRUE(files.contains("staging.example"));  // what is not secret is there
    ASSERT_EQ(keyring_->texts.size(), 2);
    EXPECT_TRUE(keyring_->texts.first().contains(kSecret) ||
                keyring_->texts.last().contains(kSecret));
    EXPECT_EQ(await(repo().load()).environments, set);

    // A deleted environment takes its keyring entry with it; the globals'
    // stays.
    set.environments.removeFirst();
    // Removing "local" removes its keyring text, and only the globals' text remains.
    await(repo().save(set));
    ASSERT_EQ(keyring_->texts.size(), 1);
    EXPECT_TRUE(keyring_->texts.first().contains("global-key-91d2"));
}

// With no keyring running, the secrets are written into the store. The store file must be mode
// 0600 and its directory 0700, readable only by the owner.
TEST_F(EnvironmentsStoreTest, WithoutAKeyringSecretsStayInTheStoreReadableByItsUserOnly) {
    keyring_->running = false;
    EXPECT_EQ(repo().secretsPlace(), SecretsPlace::store);
    const Environments set = await(repo().save(sample())).environments;
    restartAll();

    EXPECT_TRUE(keyring_->texts.isEmpty());
    EXPECT_TRUE(storeBytes(dir_.path()).contains(kSecret.toUtf8()));
    EXPECT_EQ(modeOf(storeFile()), 0600u);
    EXPECT_EQ(modeOf(dir_.path()), 0700u);
    // Read back also once a keyring runs: the store said where they were.
    keyring_->running = true;
    EXPECT_EQ(await(repo().load()).environments, set);
}

// When the keyring refuses writes, keptInStore names each environment whose secrets fell back to
// the store, with "Globals" standing for the global variables. After a restart, those secrets load
// from the store even though the keyring now accepts writes.
TEST_F(EnvironmentsStoreTest, AKeyringThatRefusesLeavesTheSecretsInTheStoreAndSaysWhose) {
    keyring_->refusesWrites = true;
    const EnvironmentRepo::Saved saved = await(repo().save(sample()));
    EXPECT_EQ(saved.keptInStore, (QStringList{QStringLiteral("local"), QStringLiteral("Globals")}));
    restartAll();
    keyring_->refusesWrites = false;
    EXPECT_EQ(await(repo().load()).environments, saved.environments);
}

// The secrets were saved to a keyring that is not running at load time. They read back as empty
// values with their secret flag kept, and their owners are listed in secretsNotRead. Staging,
// which has no secrets, loads unchanged.
TEST_F(EnvironmentsStoreTest, SecretsInAKeyringThatIsGoneReadAsEmptyAndAreNamed) {
    const Environments set = await(repo().save(sample())).environments;
    restartAll();
    keyring_->running = false;

    const EnvironmentRepo::Loaded loaded = await(repo().load());
    EXPECT_EQ(loaded.secretsNotRead,
              (QStringList{QStringLiteral("local"), QStringLiteral("Globals")}));
    ASSERT_EQ(loaded.environments.environments.size(), 2);
    EXPECT_EQ(loaded.environments.environments[0].variables[1],
              (EnvironmentVariable{QStringLiteral("token"), QString(), true}));
    EXPECT_EQ(loaded.environments.environments[1], set.environments[1]);
}

// writeEarlierStore creates a store holding only the tab and header-row schemas, with two tab rows
// and one header-row object. After a load, a save and a restart, the raw rows of both schemas must
// be byte-identical, so adding environments rewrites none of them.
TEST_F(EnvironmentsStoreTest, AStoreFromBeforeEnvironmentsOpensWithEveryTabRowAndBodyIntact) {
    // A store as the application wrote it before environments existed: the
    // tabs and their header rows only.
    const RequestHeaders rows = {{QStringLiteral("Accept"), QStringLiteral("{{type}}"), true},
                                 {QStringLiteral("X-Off"), QStringLiteral("1"), false}};
    const QString body = QStringLiteral(u"{\"a\": \"{{base}} \u00e9\"}");
    writeEarlierStore(dir_.path(), {apiToolSchema().descriptor, apiToolHeadersSchema().descriptor},
                      body, rows);
    const StoredRows tabsBefore = storedRows(storeFile(), apiToolSchema().descriptor.id);
    const StoredRows rowsBefore = storedRows(storeFile(), apiToolHeadersSchema().descriptor.id);
    ASSERT_EQ(tabsBefore.size(), 2u);
    ASSERT_EQ(rowsBefore.size(), 1u);

    EXPECT_EQ(await(repo().load()).environments, Environments{});
    await(repo().save(sample()));
    restartAll();

    EXPECT_EQ(storedRows(storeFile(), apiToolSchema().descriptor.id), tabsBefore);
    EXPECT_EQ(storedRows(storeFile(), apiToolHeadersSchema().descriptor.id), rowsBefore);
    const QList<ApiTool> tabs = await(localDb().getAllApiToolInstances());
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[1].reqestBody(), body);
    EXPECT_EQ(tabs[1].type(), RequestType::post);
    EXPECT_EQ(await(localDb().getRequestHeaders(*tabs[1].id())), rows);
    EXPECT_EQ(await(repo().load()).environments.environments.size(), 2);
}

// The first environment's stored object is overwritten inside a write transaction, with a
// variables string whose name is a number. Loading then reports "damaged object" on stderr and
// leaves that environment out, while the other environment and the globals still load as saved.
TEST_F(EnvironmentsStoreTest, DamagedVariablesLeaveOutTheirEnvironmentAndAreNamed) {
    const Environments set = await(repo().save(sample())).environments;
    objectdb::Database& db = *await(localDb().openDB());
    const objectdb::ObjectLayout& layout = db.layout(apiEnvironmentSchema().descriptor.id);
    objectdb::ObjectWriter writer(layout.fixedSize(), 64);
    writer.writeString(layout.offsets()[api_environments_g::kVariables], u"[{\"name\": 1}]");
    db.writeTxnSync([&] {
        db.putObject(apiEnvironmentSchema().descriptor.id, *set.environments[0].id,
                     writer.fixedSize(), writer.bytes());
    });
    testing::internal::CaptureStderr();
    const Environments loaded = await(repo().load()).environments;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged object"), std::string::npos) << err;
    ASSERT_EQ(loaded.environments.size(), 1);
    EXPECT_EQ(loaded.environments[0], set.environments[1]);
    EXPECT_EQ(loaded.globals, set.globals);
}

}  // namespace
