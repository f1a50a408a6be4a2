#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include "tools/api_playground/record/request_auth.h"
#include "tools/api_playground/store/secret_keyring.h"

class LocalDb;

// Each tab's "Auth" setting in the store (see api_tool_auth), with its
// secrets (token, password, API key value) in the system keyring while one
// is running: one keyring entry per tab ("request auth <id>"), a JSON object
// of the three. Without a keyring, or when it refuses, they stay in the
// store, a file readable by its user only. Secrets are never printed.
class RequestAuthRepo {
  public:
    RequestAuthRepo(LocalDb& db, std::shared_ptr<SecretKeyring> keyring);
    RequestAuthRepo(const RequestAuthRepo&) = delete;
    RequestAuthRepo& operator=(const RequestAuthRepo&) = delete;

    struct Loaded {
        RequestAuth auth;
        // The secrets are in the keyring but could not be read from it:
        // they are empty.
        bool secretsNotRead = false;
    };
    // The tab's setting; kind none when it has none stored or the stored one
    // cannot be read (named on standard error). Fails when the store could
    // not be opened.
    QCoro::Task<Loaded> load(std::int64_t tabId);

    // What became of a save that the user should learn; a save that went
    // well reports nothing.
    struct SaveReport {
        std::int64_t tabId = 0;
        QString notSaved;          // why the store did not take it; empty when it did
        bool keptInStore = false;  // the keyring refused: the secrets went into the store
    };
    using Reporter = std::function<void(const SaveReport&)>;

    // Stores the setting as the tab's: the secrets into the keyring (from
    // the UI thread), then the setting through the store's background
    // writer once the tab has one stored (the first at once). Nothing is
    // stored once the tab is gone, and a keyring entry written meanwhile is
    // removed again. The saves of one tab run one after the other: a save
    // asked for while another runs waits, replaced by any newer one, and
    // this task finishes at once; the task of the save that runs finishes
    // when no save of the tab waits any more. `onReport` (may be empty)
    // learns what the user should.
    QCoro::Task<> save(std::int64_t tabId, RequestAuth auth, Reporter onReport = {});

    // Deletes the tab with everything the store holds of it
    // (LocalDb::removeApiToolInstance), then its auth's keyring entry.
    QCoro::Task<> removeTab(std::int64_t tabId);

  private:
    struct Save {
        RequestAuth auth;
        Reporter onReport;
    };
    QCoro::Task<> saveNow(std::int64_t tabId, const RequestAuth& auth, const Reporter& onReport);
    bool keyringRunning() const;

    LocalDb& db_;
    std::shared_ptr<SecretKeyring> keyring_;
    // Tab to the save that waits for the running one (nullopt: none waits);
    // a tab is here while a save of it runs.
    std::map<std::int64_t, std::optional<Save>> running_;
    // Tab to the secrets text its keyring entry holds, as this run wrote or
    // read it: an edit of another field writes no keyring entry again.
    QHash<std::int64_t, QString> inKeyring_;
};
