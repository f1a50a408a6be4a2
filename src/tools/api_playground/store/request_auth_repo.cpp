/*
 * Keeps each tab's auth setting as an object in the store, and keeps its three secrets as one
 * compact JSON text in the keyring when one is running. load reads the stored object and, when the
 * object marks its secrets as kept in the keyring, fills them from the keyring entry. save runs
 * one tab's saves one after another through running_, and each one goes through saveNow, which
 * deals with the keyring first and then writes the store object. removeTab deletes the tab first
 * and its keyring entry after. inKeyring_ holds the text last written or read for each tab, and it
 * is dropped whenever the entry is removed, refused or orphaned.
 */
#include "tools/api_playground/store/request_auth_repo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "objectdb/object_db_error.h"
#include "tools/api_playground/store/api_tool_auth.h"
#include "tools/api_playground/store/api_tool_g.h"
#include "tools/api_playground/store/local_db_repo.h"

namespace {

// The kind of background change that auth writes are; a waiting one of the
// same tab is replaced by the newest.
constexpr int kAuthChange = 1;

// secretsText writes these three field names, and fillSecrets needs all three. Renaming one makes
// existing entries unreadable, and load then reports secretsNotRead.
const QString kTokenField = QStringLiteral("token");
const QString kPasswordField = QStringLiteral("password");
const QString kKeyValueField = QStringLiteral("keyValue");

// Gives one entry per tab: tab 42 uses the key "request auth 42".
QString authKeyringKey(std::int64_t tabId) {
    return QStringLiteral("request auth %1").arg(tabId);
}

// With all three secrets empty there is nothing to write, and saveNow removes an existing entry
// instead.
bool hasSecrets(const RequestAuth& auth) {
    return !auth.token.isEmpty() || !auth.password.isEmpty() || !auth.keyValue.isEmpty();
}

QString secretsText(const RequestAuth& auth) {
    const QJsonObject secrets{{kTokenField, auth.token},
                              {kPasswordField, auth.password},
                              {kKeyValueField, auth.keyValue}};
    // The text is built the same way each time, so the same secrets give the same text, and
    // saveNow can compare it with inKeyring_.
    return QString::fromUtf8(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
}

// Puts the keyring's values into the setting; false when the text is no
// JSON object of the three texts.
bool fillSecrets(RequestAuth& auth, const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        return false;
    }
    const QJsonObject secrets = document.object();
    // Every field is checked before any is assigned, so an entry that lacks one leaves auth
    // untouched.
    for (const QString& key : {kTokenField, kPasswordField, kKeyValueField}) {
        if (!secrets.value(key).isString()) {
            return false;
        }
    }
    auth.token = secrets.value(kTokenField).toString();
    auth.password = secrets.value(kPasswordField).toString();
    auth.keyValue = secrets.value(kKeyValueField).toString();
    return true;
}

// The stored setting of the tab; nullopt when there is none or it cannot
// be read (named on standard error).
std::optional<ApiToolAuth> storedAuth(objectdb::Database& db, std::int64_t tabId) {
    // Only ObjectDbError counts as a damaged object; any other exception propagates to the caller.
    try {
        return apiToolAuths(db).get(tabId);
    } catch (const objectdb::ObjectDbError& e) {
        db.reportDamagedObject(apiToolAuthSchema().descriptor.id, tabId, e.what());
    }
    return std::nullopt;
}

bool tabExists(objectdb::Database& db, std::int64_t tabId) {
    return apiTools(db).getProperty(tabId, api_tool_g::kIndex).has_value();
}

}  // namespace

RequestAuthRepo::RequestAuthRepo(LocalDb& db, std::shared_ptr<SecretKeyring> keyring)
    : db_(db), keyring_(std::move(keyring)) {}

bool RequestAuthRepo::keyringRunning() const {
    return keyring_ && keyring_->isAvailable();
}

// Fails when openDB fails. When secretsInKeyring is false, the secrets come from the stored object
// as they are.
QCoro::Task<RequestAuthRepo::Loaded> RequestAuthRepo::load(std::int64_t tabId) {
    objectdb::Database* db = co_await db_.openDB();
    const std::optional<ApiToolAuth> stored = storedAuth(*db, tabId);
    if (!stored) {
        co_return Loaded{};
    }
    Loaded loaded{stored->auth, false};
    if (stored->secretsInKeyring) {
        std::optional<QString> text;
        // Without a running keyring, text stays nullopt, so the secrets count as not read.
        if (keyringRunning()) {
            text = co_await keyring_->read(authKeyringKey(tabId));
        }
        if (text && fillSecrets(loaded.auth, *text)) {
            // Caching the read text lets a later save with the same secrets skip the keyring
            // write.
            inKeyring_.insert(tabId, *text);
        } else {
            loaded.secretsNotRead = true;
        }
    }
    co_return loaded;
}

// Example for tab 7: saves A, B and C arrive while A runs. B waits in running_, then C replaces
// it, and B's reporter is never called. After A, the loop runs C, finds nothing waiting and erases
// tab 7. The tasks of B and C finish at once.
QCoro::Task<> RequestAuthRepo::save(std::int64_t tabId, RequestAuth auth, Reporter onReport) {
    if (const auto running = running_.find(tabId); running != running_.end()) {
        running->second = Save{std::move(auth), std::move(onReport)};
        co_return;
    }
    // The tab is marked busy before the first co_await, so a save that arrives during saveNow
    // takes the branch above.
    running_.emplace(tabId, std::nullopt);
    Save next{std::move(auth), std::move(onReport)};
    for (;;) {
        try {
            co_await saveNow(tabId, next.auth, next.onReport);
        } catch (const std::exception& e) {
            if (next.onReport) {
                next.onReport(SaveReport{tabId, QString::fromUtf8(e.what()), false});
            }
        }
        const auto running = running_.find(tabId);
        if (running == running_.end() || !running->second) {
            running_.erase(tabId);
            co_return;
        }
        // Moving the waiting save out and resetting the slot lets a save that arrives during the
        // next saveNow wait again.
        next = std::move(*running->second);
        running->second.reset();
    }
}

QCoro::Task<> RequestAuthRepo::saveNow(std::int64_t tabId, const RequestAuth& auth,
                                       const Reporter& onReport) {
    objectdb::Database* db = co_await db_.openDB();
    // A tab that is already gone is skipped without a report.
    if (!tabExists(*db, tabId)) {
        co_return;
    }
    bool inKeyring = false;
    bool refused = false;
    // There are three cases. With secrets and a running keyring, the text is written unless
    // inKeyring_ already holds it. With no secrets and a running keyring, an entry is removed if
    // this run knows of one or the stored object records one. Without a keyring, inKeyring stays
    // false.
    if (keyringRunning() && hasSecrets(auth)) {
        const QString text = secretsText(auth);
        if (inKeyring_.value(tabId) == text) {
            inKeyring = true;
        } else if (co_await keyring_->write(authKeyringKey(tabId), text)) {
            inKeyring = true;
            inKeyring_.insert(tabId, text);
        } else {
            // The object below is then stored with inKeyring false, which keeps the secrets in the
            // store, and the user learns of it through keptInStore at the end.
            refused = true;
            inKeyring_.remove(tabId);
        }
    } else if (keyringRunning()) {
        const std::optional<ApiToolAuth> stored = storedAuth(*db, tabId);
        if (inKeyring_.contains(tabId) || (stored && stored->secretsInKeyring)) {
            inKeyring_.remove(tabId);
            co_await keyring_->remove(authKeyringKey(tabId));
        }
    }

    const ApiToolAuth object{tabId, auth, inKeyring};
    // The writer callback captures no this, only this pointer copy and plain values.
    const std::shared_ptr<SecretKeyring> keyring = keyring_;
    // A readable existing object takes the background path. No object, or a damaged one, takes the
    // synchronous put below.
    if (storedAuth(*db, tabId)) {
        // Runs on the writer thread: captures values only. When the tab has
        // gone meanwhile, nothing is written and its keyring entry goes too.
        apiToolAuths(*db).updateInBackground(
            tabId, kAuthChange, [object](const ApiToolAuth&) { return object; },
            [onReport, keyring, tabId,
             inKeyring](const objectdb::BackgroundWriter::Outcome& outcome) {
                // If the tab was deleted before the writer ran, the entry just written would be
                // left behind, so it is removed here.
                if (!outcome.found && inKeyring) {
                    keyring->remove(authKeyringKey(tabId));
                } else if (outcome.found && !outcome.written && onReport) {
                    onReport(SaveReport{tabId, QString::fromStdString(outcome.error), false});
                }
            });
    } else {
        // The first (or one over a damaged one): at once, so that later
        // saves find it.
        bool stored = false;
        // The tab is checked again inside the transaction, because it may have gone while the
        // keyring was awaited.
        db->writeTxnSync([&] {
            if (tabExists(*db, tabId)) {
                ApiToolAuth put = object;
                apiToolAuths(*db).put(put);
                stored = true;
            }
        });
        // No object was put because the tab went, so the entry just written is removed and
        // forgotten.
        if (!stored && inKeyring) {
            inKeyring_.remove(tabId);
            co_await keyring_->remove(authKeyringKey(tabId));
        }
    }
    // keptInStore is reported last, with an empty notSaved, after the store write was started or
    // done.
    if (refused && onReport) {
        onReport(SaveReport{tabId, QString(), true});
    }
}

QCoro::Task<> RequestAuthRepo::removeTab(std::int64_t tabId) {
    objectdb::Database* db = co_await db_.openDB();
    const std::optional<ApiToolAuth> stored = storedAuth(*db, tabId);
    // The stored flag is read before the tab's objects are deleted, since afterwards it is gone.
    // The cache also covers an entry this run wrote.
    const bool inKeyring = inKeyring_.contains(tabId) || (stored && stored->secretsInKeyring);
    inKeyring_.remove(tabId);
    co_await db_.removeApiToolInstance(tabId);
    // Without a running keyring, the entry is left as it is.
    if (inKeyring && keyringRunning()) {
        co_await keyring_->remove(authKeyringKey(tabId));
    }
}
