#include "tools/api_playground/local_db_repo.h"

#include "objectdb/object_db_error.h"
#include "tools/api_playground/api_tool_g.h"

namespace {
const QString kInstanceName = QStringLiteral("default");
constexpr std::size_t kTabLimit = 30;
}  // namespace

LocalDb::LocalDb() : LocalDb(QString()) {}

LocalDb::LocalDb(QString directory) : directory_(std::move(directory)) {
    // Opening is synchronous, so "waiting for db" is looking at its outcome;
    // a failure is kept and fails every operation instead of the constructor.
    try {
        db_ = openInstance();
    } catch (...) {
        openError_ = std::current_exception();
    }
}

std::shared_ptr<objectdb::Database> LocalDb::openInstance() {
    if (!objectdb::Database::anyInstanceOpen()) {
        return objectdb::Database::open(kInstanceName, directory_, {apiToolSchema().descriptor});
    }
    std::shared_ptr<objectdb::Database> db = objectdb::Database::instance(kInstanceName);
    if (!db) {
        throw objectdb::ObjectDbError("no open store instance named \"default\"");
    }
    return db;
}

QCoro::Task<objectdb::Database*> LocalDb::openDB() {
    co_return openInstance().get();
}

QCoro::Task<objectdb::Database*> LocalDb::db() {
    if (openError_) {
        std::rethrow_exception(openError_);
    }
    co_return db_.get();
}

QCoro::Task<QList<ApiTool>> LocalDb::getAllApiToolInstances() {
    objectdb::Database* db = co_await this->db();
    co_return apiTools(*db).findAll(kTabLimit);
}

QCoro::Task<objectdb::Subscription> LocalDb::listenApiInstances(
    std::function<void(const QList<ApiTool>&)> onList) {
    objectdb::Database* db = co_await this->db();
    co_return apiTools(*db).watch(std::move(onList));
}

QCoro::Task<std::int64_t> LocalDb::addApiToolInstance(ApiTool& tool) {
    objectdb::Database* db = co_await this->db();
    co_return db->writeTxnSync([&] { return apiTools(*db).put(tool); });
}

QCoro::Task<> LocalDb::removeApiToolInstance(std::int64_t id) {
    objectdb::Database* db = co_await this->db();
    db->writeTxnSync([&] { apiTools(*db).remove(id); });
}

// The read and the write happen right away, in the order the updates are
// issued, so the last update issued is what stays stored; callers need not
// wait for the task.
QCoro::Task<> LocalDb::updateRequestBody(std::int64_t id, QString reqestBody) {
    objectdb::Database* db = co_await this->db();
    const std::optional<ApiTool> stored = apiTools(*db).get(id);
    if (stored) {
        ApiTool updated = stored->copyWith(std::move(reqestBody));
        co_await addApiToolInstance(updated);
    }
}

QCoro::Task<> LocalDb::updateApiToolRequestType(std::int64_t id, RequestType type) {
    objectdb::Database* db = co_await this->db();
    const std::optional<ApiTool> stored = apiTools(*db).get(id);
    if (stored) {
        ApiTool updated = stored->copyWith(std::nullopt, type);
        co_await addApiToolInstance(updated);
    }
}
