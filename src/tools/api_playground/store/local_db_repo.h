#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "common/text_edit.h"
#include "objectdb/database.h"
#include "objectdb/subscription.h"
#include "provider/provider.h"
#include "tools/api_playground/record/api_tool.h"
#include "tools/api_playground/record/request_header.h"
#include "tools/api_playground/store/api_tool_params.h"
#include "tools/api_playground/store/edited_bodies.h"

// The application's only access to the object store: the request tabs in the
// "ApiTool" collection of the instance "default", each tab's header rows in
// its "ApiToolHeader" collection and its URL with its params rows in its
// "ApiToolParams" collection, both stored under the tab's id (and the
// environments, which EnvironmentRepo reads and writes, and each tab's auth
// setting, which RequestAuthRepo does). The store is opened when
// the LocalDb is constructed and never closed; every operation waits for that
// open and fails when it failed. All on the UI thread; only body changes are
// written on the store's background writer (see updateRequestBody and
// editRequestBody).
//
// What the screens can tell the user:
// - takeMovedAsideStore(): the store file was damaged and moved to this path,
//   an empty store was started (once, after the open);
// - openFailure(): the store could not be opened at all;
// - isReadOnly(): the store's folder or files are read-only: the tabs are
//   there, every change is refused and not kept;
// - setBodySaveListener(): each body change that was stored or could not be.
class LocalDb {
  public:
    // What became of a body change.
    struct BodySaveReport {
        std::int64_t id = 0;
        bool saved = false;
        QString error;  // why it was not saved; empty when it was
    };

    // The store in QStandardPaths::AppDataLocation.
    LocalDb();
    // The store in `directory` (tests and benchmarks); empty means the default.
    explicit LocalDb(QString directory);
    LocalDb(const LocalDb&) = delete;
    LocalDb& operator=(const LocalDb&) = delete;

    // Where the damaged store file found at open was moved (an empty store
    // took its place); given once, nullopt afterwards and when the file was
    // usable.
    std::optional<QString> takeMovedAsideStore();
    // The reason the store could not be opened, or nullopt when it is open.
    std::optional<QString> openFailure() const;
    // Whether the store was opened for reading only (its owner made its
    // folder or files read-only): the writing operations below fail, body
    // changes are reported not saved.
    bool isReadOnly() const;
    // Called on the UI thread, from the event loop, after each body change
    // has been stored (saved) or could not be: its text is too large for the
    // stored form (over 16 MiB of UTF-8) or the write failed; the stored tab
    // then keeps its previous body. Changes replaced by a newer one before
    // they were written, and changes of tabs that no longer exist, are not
    // reported. Called at once when the store could not be opened.
    void setBodySaveListener(std::function<void(const BodySaveReport&)> listener);
    // Blocks until every body change asked for so far is stored or has
    // failed (before quitting; tests). Reports still arrive from the event loop.
    void flushBodyWrites();

    // The open instance "default"; opens it when no instance is open yet.
    QCoro::Task<objectdb::Database*> openDB();

    // Up to 30 tabs, those with the smallest ids, in ascending id order.
    QCoro::Task<QList<ApiTool>> getAllApiToolInstances();

    // A live query over all tabs in ascending id order: onList gets the
    // current list at once and again, from the event loop, after committed
    // changes (one delivery per turn, each the complete list as stored), for
    // as long as the returned subscription lives. A tab whose stored form
    // cannot be read is left out and named on standard error.
    QCoro::Task<objectdb::Subscription> listenApiInstances(
        std::function<void(const QList<ApiTool>&)> onList);

    // Puts the tab in one write transaction (a new id when it has none;
    // otherwise it replaces the tab with that id) and yields the id. A new id
    // is also left in `tool`, so that adding the same record again replaces
    // it: the record must live until the task has finished.
    QCoro::Task<std::int64_t> addApiToolInstance(ApiTool& tool);

    // Deletes the tab, its header rows, its params and its auth setting in
    // one write transaction; a missing id is no error. (The auth's keyring
    // entry is RequestAuthRepo::removeTab's to remove.)
    QCoro::Task<> removeApiToolInstance(std::int64_t id);

    // The tab's header rows in order; none when the tab has none stored or
    // its stored rows cannot be read (named on standard error).
    QCoro::Task<RequestHeaders> getRequestHeaders(std::int64_t tabId);
    // Replaces the tab's header rows in one write transaction; nothing when
    // there is no tab with that id, so that no rows outlive their tab.
    QCoro::Task<> replaceRequestHeaders(std::int64_t tabId, RequestHeaders rows);
    // The same for every edit of the rows: once the tab has stored rows, the
    // UI thread only hands them over and the background writer stores them,
    // newer rows of the same tab replacing ones that still wait (as body
    // changes are); `onNotSaved` (may be empty) gets the reason, from the
    // event loop, when such a write failed. The first rows of a tab are
    // written at once, as replaceRequestHeaders does.
    QCoro::Task<> updateRequestHeaders(std::int64_t tabId, RequestHeaders rows,
                                       std::function<void(const QString&)> onNotSaved = {});

    // The tab's URL as typed and its params rows; nullopt when the tab has
    // none stored (a tab from before they were kept, or a new one) or its
    // stored ones cannot be read (named on standard error).
    QCoro::Task<std::optional<ApiToolParams>> getRequestParams(std::int64_t tabId);
    // Replaces the tab's URL and params rows, as updateRequestHeaders does
    // the header rows: the first write of a tab at once, later ones on the
    // background writer, a newer one replacing one that still waits; nothing
    // when there is no tab with that id.
    QCoro::Task<> updateRequestParams(std::int64_t tabId, QString url, QueryParams rows,
                                      std::function<void(const QString&)> onNotSaved = {});

    // Stores a new body for the tab, starting from the record as stored when
    // the write happens; does nothing when there is no tab with that id. The
    // UI thread only hands the text over: the store's background writer
    // encodes and writes it, a newer body of the same tab replacing one that
    // still waits, and tells the body save listener. The task is complete at
    // once. Edits handed over later apply to this body.
    QCoro::Task<> updateRequestBody(std::int64_t id, QString reqestBody);
    // The body editor of the tab now shows `body`: the writer's copy of the
    // tab's body starts from it, sharing the text, and the edits handed over
    // from now on apply to it. Writes nothing.
    void startRequestBodyEdits(std::int64_t id, QString body);
    // One edit of the tab's body in its editor. The UI thread only hands the
    // edit over; the writer applies the edits in order to its copy of the
    // body (the one last handed over, or the stored one when none was) and
    // stores the result as updateRequestBody does: a newer state replacing a
    // write that still waits, each write reported to the body save listener.
    // A write that fails or is refused leaves the copy in step with the
    // editor, so the next one stores the whole current body.
    QCoro::Task<> editRequestBody(std::int64_t id, common::TextEdit edit);
    // Rewrites the stored tab with a new method in one write transaction,
    // starting from the record as stored; nothing when there is no such tab.
    QCoro::Task<> updateApiToolRequestType(std::int64_t id, RequestType type);

  private:
    std::shared_ptr<objectdb::Database> openInstance();
    // The result of the open started by the constructor.
    QCoro::Task<objectdb::Database*> db();
    // Hands the tab's body job (when there is one to hand over) to the
    // background writer.
    QCoro::Task<> writeEditedBody(std::int64_t id, std::shared_ptr<EditedBodies::Job> job);

    QString directory_;
    std::shared_ptr<objectdb::Database> db_;
    std::exception_ptr openError_;
    bool movedAsideTaken_ = false;
    // Shared with the pending writes' callbacks, which may outlive this object.
    std::shared_ptr<std::function<void(const BodySaveReport&)>> bodySaveListener_;
    // Shared with the pending writes, which may outlive this object.
    std::shared_ptr<EditedBodies> editedBodies_;
};

inline const provider::Provider<LocalDb> localDbProvider{
    [](provider::Ref&) { return std::make_unique<LocalDb>(); }};
