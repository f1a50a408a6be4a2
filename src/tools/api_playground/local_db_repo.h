#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "objectdb/database.h"
#include "objectdb/subscription.h"
#include "provider/provider.h"
#include "tools/api_playground/api_tool.h"

// The application's only access to the object store: the request tabs in the
// "ApiTool" collection of the instance "default". The store is opened when
// the LocalDb is constructed and never closed; every operation waits for that
// open and fails when it failed. All on the UI thread.
class LocalDb {
  public:
    // The store in QStandardPaths::AppDataLocation.
    LocalDb();
    // The store in `directory` (tests and benchmarks); empty means the default.
    explicit LocalDb(QString directory);
    LocalDb(const LocalDb&) = delete;
    LocalDb& operator=(const LocalDb&) = delete;

    // The open instance "default"; opens it when no instance is open yet.
    QCoro::Task<objectdb::Database*> openDB();

    // Up to 30 tabs, those with the smallest ids, in ascending id order.
    QCoro::Task<QList<ApiTool>> getAllApiToolInstances();

    // A live query over all tabs in ascending id order: onList gets the
    // current list at once and again after every committed change, for as
    // long as the returned subscription lives.
    QCoro::Task<objectdb::Subscription> listenApiInstances(
        std::function<void(const QList<ApiTool>&)> onList);

    // Puts the tab in one write transaction (a new id when it has none;
    // otherwise it replaces the tab with that id) and yields the id. A new id
    // is also left in `tool`, so that adding the same record again replaces
    // it: the record must live until the task has finished.
    QCoro::Task<std::int64_t> addApiToolInstance(ApiTool& tool);

    // Deletes the tab in one write transaction; a missing id is no error.
    QCoro::Task<> removeApiToolInstance(std::int64_t id);

    // Rewrites the stored tab with a new body or method, starting from the
    // record as stored; does nothing when there is no tab with that id.
    QCoro::Task<> updateRequestBody(std::int64_t id, QString reqestBody);
    QCoro::Task<> updateApiToolRequestType(std::int64_t id, RequestType type);

  private:
    std::shared_ptr<objectdb::Database> openInstance();
    // The result of the open started by the constructor.
    QCoro::Task<objectdb::Database*> db();

    QString directory_;
    std::shared_ptr<objectdb::Database> db_;
    std::exception_ptr openError_;
};

inline const provider::Provider<LocalDb> localDbProvider{
    [](provider::Ref&) { return std::make_unique<LocalDb>(); }};
