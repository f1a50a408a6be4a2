#include "repository/local_db_repo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "models/api_tool/api_tool_g.h"
#include "objectdb/object_db_error.h"

namespace {

// QCoro's waitFor runs a QEventLoop, which wants an application object.
class QtEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "local_db_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QCoreApplication> app_;
};
[[maybe_unused]] testing::Environment* const qtEnvironment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs a task to its end and hands back its value or rethrows its error.
// (QCoro::waitFor cannot be used: in QCoro 0.8 it never returns when the
// task throws.)
template <class T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<T>* value, std::exception_ptr* error,
                     bool* done) {
    try {
        value->emplace(co_await task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

QCoro::Task<> settle(QCoro::Task<> task, std::optional<bool>* value, std::exception_ptr* error,
                     bool* done) {
    try {
        co_await task;
        value->emplace(true);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

template <class T>
auto await(QCoro::Task<T>&& task) {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    bool done = false;
    QCoro::Task<> running = settle(std::move(task), &value, &error, &done);
    QDeadlineTimer deadline(5000);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!done) {
        throw std::runtime_error("task did not finish");
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

using Ids = std::vector<std::int64_t>;

Ids ids(const QList<ApiTool>& tabs) {
    Ids result;
    for (const ApiTool& t : tabs) {
        result.push_back(t.id().value_or(-999));
    }
    return result;
}

class LocalDbTest : public testing::Test {
  protected:
    void TearDown() override {
        if (auto db = objectdb::Database::instance(QStringLiteral("default"))) {
            db->close();
        }
    }

    LocalDb& localDb() {
        if (!localDb_) {
            localDb_ = std::make_unique<LocalDb>(dir_.path());
        }
        return *localDb_;
    }

    std::int64_t addNew() {
        ApiTool tab = ApiTool::newTab();
        return await(localDb().addApiToolInstance(tab));
    }

    // Waits for the body writes asked for so far and lets the event loop run
    // the deliveries and reports that they and earlier writes cause.
    void settle() {
        localDb().flushBodyWrites();
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    std::optional<ApiTool> stored(std::int64_t id) {
        return apiTools(*await(localDb().openDB())).get(id);
    }

    QTemporaryDir dir_;
    std::unique_ptr<LocalDb> localDb_;
};

struct Recorder {
    std::vector<Ids> lists;
    std::function<void(const QList<ApiTool>&)> callback() {
        return [this](const QList<ApiTool>& l) { lists.push_back(ids(l)); };
    }
};

TEST_F(LocalDbTest, EmptyStore) {
    EXPECT_TRUE(await(localDb().getAllApiToolInstances()).isEmpty());
    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    EXPECT_EQ(rec.lists, (std::vector<Ids>{{}}));
}

TEST_F(LocalDbTest, LoadsAtMostThirtyTabsWhileTheLiveQueryHasAll) {
    for (int i = 0; i < 31; ++i) {
        addNew();
    }
    const QList<ApiTool> loaded = await(localDb().getAllApiToolInstances());
    Ids first30;
    for (std::int64_t id = 1; id <= 30; ++id) {
        first30.push_back(id);
    }
    EXPECT_EQ(ids(loaded), first30);

    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(rec.lists[0].size(), 31u);
    EXPECT_EQ(rec.lists[0].back(), 31);
}

TEST_F(LocalDbTest, AddingANewTabAssignsAFreshIdAndAddingItAgainReplaces) {
    ApiTool tab = ApiTool::newTab();
    const std::int64_t id = await(localDb().addApiToolInstance(tab));
    EXPECT_GE(id, 1);
    EXPECT_EQ(tab.id(), id);     // the new id is left in the record
    EXPECT_EQ(stored(id), tab);  // and stored with it
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{id}));

    // The same record again, unchanged or changed, replaces the stored tab.
    EXPECT_EQ(await(localDb().addApiToolInstance(tab)), id);
    ApiTool changed = tab.copyWith(QStringLiteral("{}"));
    EXPECT_EQ(await(localDb().addApiToolInstance(changed)), id);
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{id}));
    EXPECT_EQ(stored(id)->reqestBody(), "{}");

    EXPECT_GT(addNew(), id);
}

TEST_F(LocalDbTest, UpdatesStartFromTheStoredRecord) {
    const std::int64_t id = addNew();
    await(localDb().updateApiToolRequestType(id, RequestType::post));
    await(localDb().updateRequestBody(id, QStringLiteral("{\"a\":1}")));
    settle();
    EXPECT_EQ(stored(id)->type(), RequestType::post);  // the body change kept the method
    await(localDb().updateApiToolRequestType(id, RequestType::patch));
    EXPECT_EQ(stored(id)->reqestBody(), "{\"a\":1}");  // and the other way round
    EXPECT_EQ(stored(id)->type(), RequestType::patch);
    EXPECT_EQ(stored(id)->title(), "New");
}

TEST_F(LocalDbTest, TheLastUpdateIssuedIsWhatStays) {
    const std::int64_t id = addNew();
    // Issued one after another without waiting, as typing does.
    {
        auto a = localDb().updateRequestBody(id, QStringLiteral("{"));
        auto b = localDb().updateApiToolRequestType(id, RequestType::delete_);
        auto c = localDb().updateRequestBody(id, QStringLiteral("{}"));
    }
    settle();
    EXPECT_EQ(stored(id)->reqestBody(), "{}");
    EXPECT_EQ(stored(id)->type(), RequestType::delete_);
}

TEST_F(LocalDbTest, UpdatingAMissingTabChangesNothingAndTellsNobody) {
    const std::int64_t id = addNew();
    Recorder rec;
    objectdb::Subscription sub = await(localDb().listenApiInstances(rec.callback()));
    await(localDb().updateRequestBody(id + 1, QStringLiteral("x")));
    await(localDb().updateApiToolRequestType(id + 1, RequestType::post));
    settle();
    EXPECT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(ids(await(localDb().getAllApiToolInstances())), (Ids{id}));

    await(localDb().updateRequestBody(id, QStringLiteral("x")));  // an existing one does
    settle();
    EXPECT_EQ(rec.lists.size(), 2u);
}

TEST_F(LocalDbTest, EveryListenerSeesARemoval) {
    const std::int64_t a = addNew();
    const std::int64_t b = addNew();
    Recorder first, second;
    objectdb::Subscription s1 = await(localDb().listenApiInstances(first.callback()));
    objectdb::Subscription s2 = await(localDb().listenApiInstances(second.callback()));
    await(localDb().removeApiToolInstance(a));
    settle();
    await(localDb().removeApiToolInstance(a));  // already gone: no error, no event
    settle();
    EXPECT_EQ(first.lists, (std::vector<Ids>{{a, b}, {b}}));
    EXPECT_EQ(second.lists, first.lists);
}

TEST_F(LocalDbTest, OpenUsesTheOneOpenInstance) {
    objectdb::Database* db = await(localDb().openDB());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->name(), "default");
    EXPECT_EQ(await(localDb().openDB()), db);
    LocalDb second(dir_.path());  // a second LocalDb shares it
    EXPECT_EQ(await(second.openDB()), db);
}

TEST_F(LocalDbTest, AFailedOpenFailsEveryOperation) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("default.sqlite")));
    LocalDb& db = localDb();
    EXPECT_THROW(await(db.getAllApiToolInstances()), objectdb::ObjectDbError);
    ApiTool tab = ApiTool::newTab();
    EXPECT_THROW(await(db.addApiToolInstance(tab)), objectdb::ObjectDbError);
    EXPECT_THROW(await(db.listenApiInstances([](const QList<ApiTool>&) {})),
                 objectdb::ObjectDbError);
    EXPECT_THROW(await(db.removeApiToolInstance(1)), objectdb::ObjectDbError);
    EXPECT_THROW(await(db.updateRequestBody(1, {})), objectdb::ObjectDbError);
    // Not waited for, as the controller does: the failure goes nowhere.
    db.updateApiToolRequestType(1, RequestType::post);
}

TEST_F(LocalDbTest, AnotherInstanceWithoutDefaultIsAnError) {
    auto other = objectdb::Database::open(QStringLiteral("other"), dir_.path(), {});
    EXPECT_THROW(await(localDb().getAllApiToolInstances()), objectdb::ObjectDbError);
    other->close();
}

TEST(LocalDbProvider, CreatesOneLocalDbInTheApplicationDataDirectory) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    {
        provider::ProviderContainer container;
        LocalDb& db = container.read(localDbProvider);
        EXPECT_EQ(&container.read(localDbProvider), &db);
        ApiTool tab = ApiTool::newTab();
        const std::int64_t id = await(db.addApiToolInstance(tab));
        EXPECT_EQ(id, 1);
        const QString path = await(db.openDB())->path();
        EXPECT_TRUE(path.startsWith(home.path())) << path.toStdString();
        EXPECT_TRUE(path.endsWith("/default.sqlite"));
        objectdb::Database::instance(QStringLiteral("default"))->close();
    }
    QStandardPaths::setTestModeEnabled(false);
    qputenv("HOME", oldHome);
}

}  // namespace
