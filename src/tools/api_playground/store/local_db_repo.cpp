/*
 * Wraps the one object-store instance behind the request tabs: the constructor opens it and keeps
 * either the database or the open error, and each operation goes through db(), which rethrows that
 * error. Whole-object writes run in synchronous write transactions on the UI thread. Body, header
 * and params changes go to the store's background writer instead: their update closures run on the
 * writer thread and their outcome closures run back on this thread. Body changes pass through the
 * shared EditedBodies, so edits to a tab fold into one waiting job.
 */
#include "tools/api_playground/store/local_db_repo.h"

#include "objectdb/object_db_error.h"
#include "tools/api_playground/store/api_environments_g.h"
#include "tools/api_playground/store/api_tool_auth.h"
#include "tools/api_playground/store/api_tool_g.h"
#include "tools/api_playground/store/api_tool_headers.h"
#include "tools/api_playground/store/api_tool_params.h"
#include "tools/api_playground/store/edited_bodies.h"

namespace {
const QString kInstanceName = QStringLiteral("default");
constexpr std::size_t kTabLimit = 30;
// The kind of background change that body writes are; waiting ones of the
// same tab are replaced by the newest.
constexpr int kBodyChange = 1;
constexpr int kHeadersChange = 2;
constexpr int kParamsChange = 3;

// Rethrows the stored exception to read its message; anything not derived from std::exception
// gives "unknown error".
QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
}  // namespace

LocalDb::LocalDb() : LocalDb(QString()) {}

// The listener starts as an empty function rather than a null pointer, so callers test
// *bodySaveListener_ and setBodySaveListener only replaces what it holds.
LocalDb::LocalDb(QString directory)
    : directory_(std::move(directory)),
      bodySaveListener_(std::make_shared<std::function<void(const BodySaveReport&)>>()),
      editedBodies_(std::make_shared<EditedBodies>()) {
    // Opening is synchronous, so "waiting for db" is looking at its outcome;
    // a failure is kept and fails every operation instead of the constructor.
    try {
        db_ = openInstance();
    } catch (...) {
        openError_ = std::current_exception();
    }
}

// Opens "default" with all six schemas when no instance is open; otherwise it reuses the open
// instance by name, and throws when the open one is not "default".
std::shared_ptr<objectdb::Database> LocalDb::openInstance() {
    if (!objectdb::Database::anyInstanceOpen()) {
        return objectdb::Database::open(
            kInstanceName, directory_,
            {apiToolSchema().descriptor, apiToolHeadersSchema().descriptor,
             apiEnvironmentSchema().descriptor, apiGlobalVariablesSchema().descriptor,
             apiToolAuthSchema().descriptor, apiToolParamsSchema().descriptor});
    }
    std::shared_ptr<objectdb::Database> db = objectdb::Database::instance(kInstanceName);
    if (!db) {
        throw objectdb::ObjectDbError("no open store instance named \"default\"");
    }
    return db;
}

// The flag is set even when movedAsideTo() yields nullopt, so only the first call after a
// successful open can return a path.
std::optional<QString> LocalDb::takeMovedAsideStore() {
    if (!db_ || movedAsideTaken_) {
        return std::nullopt;
    }
    movedAsideTaken_ = true;
    return db_->movedAsideTo();
}

std::optional<QString> LocalDb::openFailure() const {
    if (!openError_) {
        return std::nullopt;
    }
    return errorText(openError_);
}

bool LocalDb::isReadOnly() const {
    return db_ && db_->isReadOnly();
}

void LocalDb::setBodySaveListener(std::function<void(const BodySaveReport&)> listener) {
    *bodySaveListener_ = std::move(listener);
}

void LocalDb::flushBodyWrites() {
    if (db_ && db_->isOpen()) {
        db_->flushBackgroundWrites();
    }
}

// Unlike db(), this ignores openError_ and asks openInstance again, which hands back the instance
// already open under "default".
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
    // The tab and the three objects stored under its id go in one transaction, so none of them
    // outlives the others.
    db->writeTxnSync([&] {
        apiTools(*db).remove(id);
        apiToolHeaders(*db).remove(id);
        apiToolAuths(*db).remove(id);
        apiToolParams(*db).remove(id);
    });
    // After the commit, what the tab has waiting in EditedBodies is dropped; a write the writer
    // already holds finds no tab and is not reported.
    editedBodies_->forget(id);
}

QCoro::Task<RequestHeaders> LocalDb::getRequestHeaders(std::int64_t tabId) {
    objectdb::Database* db = co_await this->db();
    try {
        std::optional<ApiToolHeaders> stored = apiToolHeaders(*db).get(tabId);
        co_return stored ? stored->rows : RequestHeaders{};
    } catch (const objectdb::ObjectDbError& e) {
        db->reportDamagedObject(apiToolHeadersSchema().descriptor.id, tabId, e.what());
    }
    co_return RequestHeaders{};
}

QCoro::Task<> LocalDb::replaceRequestHeaders(std::int64_t tabId, RequestHeaders rows) {
    objectdb::Database* db = co_await this->db();
    db->writeTxnSync([&] {
        // Reading the tab's kIndex property serves as the existence check: with no tab, nothing is
        // put.
        if (!apiTools(*db).getProperty(tabId, api_tool_g::kIndex)) {
            return;
        }
        ApiToolHeaders headers{tabId, std::move(rows)};
        apiToolHeaders(*db).put(headers);
    });
}

QCoro::Task<> LocalDb::updateRequestHeaders(std::int64_t tabId, RequestHeaders rows,
                                            std::function<void(const QString&)> onNotSaved) {
    objectdb::Database* db = co_await this->db();
    // With no stored rows yet, the first write is synchronous, so later background writes find an
    // object to update.
    if (!db->getObject(apiToolHeadersSchema().descriptor.id, tabId)) {
        co_await replaceRequestHeaders(tabId, std::move(rows));
        co_return;
    }
    // Runs on the writer thread: captures values only. The rows replace the
    // stored ones whole, and nothing is written once the tab (and with it
    // its rows) is gone.
    apiToolHeaders(*db).updateInBackground(
        tabId, kHeadersChange,
        [tabId, rows = std::move(rows)](const ApiToolHeaders&) {
            return ApiToolHeaders{tabId, rows};
        },
        [onNotSaved = std::move(onNotSaved)](const objectdb::BackgroundWriter::Outcome& outcome) {
            // A write for a tab that no longer exists (found false) is not reported; only a failed
            // write of an existing tab reaches onNotSaved.
            if (onNotSaved && outcome.found && !outcome.written) {
                onNotSaved(QString::fromStdString(outcome.error));
            }
        });
}

QCoro::Task<std::optional<ApiToolParams>> LocalDb::getRequestParams(std::int64_t tabId) {
    objectdb::Database* db = co_await this->db();
    try {
        co_return apiToolParams(*db).get(tabId);
    } catch (const objectdb::ObjectDbError& e) {
        db->reportDamagedObject(apiToolParamsSchema().descriptor.id, tabId, e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<> LocalDb::updateRequestParams(std::int64_t tabId, QString url, QueryParams rows,
                                           std::function<void(const QString&)> onNotSaved) {
    objectdb::Database* db = co_await this->db();
    ApiToolParams params{tabId, std::move(url), std::move(rows)};
    // The writer starts from the stored object: one it cannot read (damaged)
    // is replaced here, as a first write is.
    bool readable = false;
    // get throws for a damaged object, and the empty catch leaves readable false, so a damaged
    // object is overwritten synchronously just as a missing one is.
    try {
        readable = apiToolParams(*db).get(tabId).has_value();
    } catch (const objectdb::ObjectDbError&) {
    }
    if (!readable) {
        db->writeTxnSync([&] {
            if (apiTools(*db).getProperty(tabId, api_tool_g::kIndex)) {
                apiToolParams(*db).put(params);
            }
        });
        co_return;
    }
    // Runs on the writer thread: captures values only; nothing is written
    // once the tab (and with it its params) is gone.
    apiToolParams(*db).updateInBackground(
        tabId, kParamsChange, [params = std::move(params)](const ApiToolParams&) { return params; },
        [onNotSaved = std::move(onNotSaved)](const objectdb::BackgroundWriter::Outcome& outcome) {
            if (onNotSaved && outcome.found && !outcome.written) {
                onNotSaved(QString::fromStdString(outcome.error));
            }
        });
}

QCoro::Task<> LocalDb::updateRequestBody(std::int64_t id, QString reqestBody) {
    std::shared_ptr<EditedBodies::Job> job;
    if (!openError_) {
        // This is no coroutine and returns writeEditedBody's task; when the open failed, no job is
        // made and EditedBodies keeps nothing for the tab.
        job = editedBodies_->replace(id, std::move(reqestBody));
    }
    return writeEditedBody(id, std::move(job));
}

void LocalDb::startRequestBodyEdits(std::int64_t id, QString body) {
    if (!openError_) {
        editedBodies_->start(id, std::move(body));
    }
}

QCoro::Task<> LocalDb::editRequestBody(std::int64_t id, common::TextEdit edit) {
    std::shared_ptr<EditedBodies::Job> job;
    if (!openError_) {
        job = editedBodies_->edit(id, std::move(edit));
    }
    return writeEditedBody(id, std::move(job));
}

QCoro::Task<> LocalDb::writeEditedBody(std::int64_t id, std::shared_ptr<EditedBodies::Job> job) {
    // The report goes out before db() rethrows openError_, so the listener hears of the failure at
    // once, even though the task itself fails.
    if (openError_ && *bodySaveListener_) {
        (*bodySaveListener_)(BodySaveReport{id, false, errorText(openError_)});
    }
    objectdb::Database* db = co_await this->db();
    // A null job means the change was folded into a job the writer already holds, and that job's
    // callbacks report it.
    if (!job) {
        co_return;  // the change went into the tab's job that waits for the writer
    }
    // Held weakly, so no report is made once the LocalDb and its listener are gone; editedBodies_
    // is captured strongly, so take and settle always have it.
    std::weak_ptr<std::function<void(const BodySaveReport&)>> listener = bodySaveListener_;
    // The change runs on the writer thread, taking the edits folded into the
    // job until then; the outcome comes back on this thread.
    apiTools(*db).updateInBackground(
        id, kBodyChange,
        [bodies = editedBodies_, job](ApiTool stored) {
            // take hands over the edits folded in so far and closes the job to newer ones; the
            // stored body is passed for edits that have no other body to start from.
            QString body = bodies->take(*job, stored.reqestBody());
            return stored.copyWith(std::move(body));
        },
        [listener, bodies = editedBodies_,
         job](const objectdb::BackgroundWriter::Outcome& outcome) {
            // settle runs for every outcome, found or not, so a failed write keeps its body for
            // the next job and a stored one lets it go.
            bodies->settle(*job, outcome.written);
            const auto report = listener.lock();
            if (!report || !*report || !outcome.found) {
                return;
            }
            (*report)(BodySaveReport{outcome.key.id, outcome.written,
                                     QString::fromStdString(outcome.error)});
        });
}

QCoro::Task<> LocalDb::updateApiToolRequestType(std::int64_t id, RequestType type) {
    objectdb::Database* db = co_await this->db();
    // The read and the put share one transaction, so the rewrite starts from the record as it is
    // stored at that moment; a missing id writes nothing.
    db->writeTxnSync([&] {
        auto tabs = apiTools(*db);
        if (std::optional<ApiTool> stored = tabs.get(id)) {
            ApiTool updated = stored->copyWith(std::nullopt, type);
            tabs.put(updated);
        }
    });
}
