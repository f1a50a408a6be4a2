/*
 * Loads and saves the environments and the globals, moving the values of secret variables between
 * the store and the system keyring. load reads every stored environment and the one globals
 * object, then fills in the secrets of each object flagged as keeping them in the keyring. save
 * rewrites the store in one transaction first, then writes or removes the keyring entries, and
 * finally puts back into the store, unflagged, each object whose keyring write was refused.
 */
#include "tools/api_playground/store/environment_repo.h"

#include <algorithm>
#include <set>

#include <QJsonDocument>
#include <QJsonObject>

#include "objectdb/object_db_error.h"
#include "tools/api_playground/store/api_environments_g.h"
#include "tools/api_playground/store/local_db_repo.h"

namespace {

const QString kGlobalsName = QStringLiteral("Globals");

// The key holds the environment's id, so an id of 7 gives "environment 7"; a new environment can
// only be keyed once the store has given it an id.
QString environmentKeyringKey(std::int64_t environmentId) {
    return QStringLiteral("environment %1").arg(environmentId);
}

QString globalsKey() {
    return QStringLiteral("globals");
}

bool hasSecrets(const EnvironmentVariables& variables) {
    return std::any_of(variables.begin(), variables.end(),
                       [](const EnvironmentVariable& variable) { return variable.secret; });
}

// A compact JSON object of the secret variables only, name to value; if two secrets share a name,
// the later value wins, since QJsonObject::insert replaces.
QString secretsText(const EnvironmentVariables& variables) {
    QJsonObject secrets;
    for (const EnvironmentVariable& variable : variables) {
        if (variable.secret) {
            secrets.insert(variable.name, variable.value);
        }
    }
    return QString::fromUtf8(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
}

// Puts the keyring's values into the secrets; false when the text is no
// JSON object of texts.
bool fillSecrets(EnvironmentVariables& variables, const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        return false;
    }
    const QJsonObject secrets = document.object();
    // Only secret variables whose name maps to a string change: with {"token":"abc"} a secret
    // named token gets abc, while a secret missing from the object, or mapped to a number, keeps
    // its value.
    for (EnvironmentVariable& variable : variables) {
        if (variable.secret && secrets.value(variable.name).isString()) {
            variable.value = secrets.value(variable.name).toString();
        }
    }
    return true;
}

}  // namespace

EnvironmentRepo::EnvironmentRepo(LocalDb& db, std::shared_ptr<SecretKeyring> keyring)
    : db_(db), keyring_(std::move(keyring)) {}

SecretsPlace EnvironmentRepo::secretsPlace() const {
    return keyring_ && keyring_->isAvailable() ? SecretsPlace::keyring : SecretsPlace::store;
}

QCoro::Task<EnvironmentRepo::Loaded> EnvironmentRepo::load() {
    objectdb::Database* db = co_await db_.openDB();
    const QList<StoredVariables> stored = apiEnvironments(*db).findAll();
    std::optional<StoredVariables> globals;
    // A globals object that cannot be read is reported as damaged and treated as absent, so the
    // load still yields the environments, with the globals as Loaded starts them.
    try {
        globals = apiGlobalVariables(*db).get(api_environments_g::kGlobalsId);
    } catch (const objectdb::ObjectDbError& e) {
        db->reportDamagedObject(apiGlobalVariablesSchema().descriptor.id,
                                api_environments_g::kGlobalsId, e.what());
    }
    const bool keyring = secretsPlace() == SecretsPlace::keyring;

    Loaded loaded;
    // When no keyring is running, the read yields nothing, or the text is not a JSON object, the
    // name goes into secretsNotRead and the values stay as the store gave them.
    auto readSecrets = [&](EnvironmentVariables& variables, const QString& key,
                           const QString& name) -> QCoro::Task<> {
        std::optional<QString> text;
        if (keyring) {
            text = co_await keyring_->read(key);
        }
        if (!text || !fillSecrets(variables, *text)) {
            loaded.secretsNotRead << name;
        }
    };
    for (const StoredVariables& object : stored) {
        Environment environment{object.id, object.name, object.variables};
        // The keyring is only read when the object was saved with its secrets there and still has
        // a secret variable.
        if (object.secretsInKeyring && hasSecrets(environment.variables)) {
            co_await readSecrets(environment.variables, environmentKeyringKey(object.id),
                                 object.name);
        }
        loaded.environments.environments << std::move(environment);
    }
    if (globals) {
        loaded.environments.globals = globals->variables;
        if (globals->secretsInKeyring && hasSecrets(globals->variables)) {
            co_await readSecrets(loaded.environments.globals, globalsKey(), kGlobalsName);
        }
    }
    co_return loaded;
}

QCoro::Task<EnvironmentRepo::Saved> EnvironmentRepo::save(Environments environments) {
    objectdb::Database* db = co_await db_.openDB();
    const bool keyring = secretsPlace() == SecretsPlace::keyring;
    // The keyring entries to write (key, variables, name) and to remove.
    struct Entry {
        QString key;
        qsizetype index;  // into environments, -1 for the globals
    };
    QList<Entry> toWrite;
    QStringList toRemove;

    // First the store, so that new environments have their ids (and so
    // their keys). A crash before the keyring write below loses only the
    // secret values typed since the last save.
    db->writeTxnSync([&] {
        auto collection = apiEnvironments(*db);
        std::set<std::int64_t> kept;
        for (qsizetype i = 0; i < environments.environments.size(); ++i) {
            Environment& environment = environments.environments[i];
            const bool inKeyring = keyring && hasSecrets(environment.variables);
            // An environment without an id is put with objectdb::kAutoIncrement; the id that put
            // returns is written back into environments, for the keyring key and for Saved.
            StoredVariables object{environment.id.value_or(objectdb::kAutoIncrement),
                                   environment.name, environment.variables, inKeyring};
            environment.id = collection.put(object);
            kept.insert(*environment.id);
            if (inKeyring) {
                toWrite << Entry{environmentKeyringKey(*environment.id), i};
            } else {
                toRemove << environmentKeyringKey(*environment.id);
            }
        }
        // Each stored environment that was not just put is deleted, and its keyring entry is
        // queued for removal.
        for (const StoredVariables& object : collection.findAll()) {
            if (!kept.count(object.id)) {
                collection.remove(object.id);
                toRemove << environmentKeyringKey(object.id);
            }
        }
        const bool globalsInKeyring = keyring && hasSecrets(environments.globals);
        StoredVariables globals{api_environments_g::kGlobalsId, QString(), environments.globals,
                                globalsInKeyring};
        apiGlobalVariables(*db).put(globals);
        if (globalsInKeyring) {
            toWrite << Entry{globalsKey(), -1};
        } else {
            toRemove << globalsKey();
        }
    });

    Saved saved{environments, {}};
    // Without a running keyring every object was put with the flag off, so toWrite is empty and
    // the existing keyring entries are left untouched.
    if (!keyring) {
        co_return saved;
    }
    QList<qsizetype> refused;
    for (const Entry& entry : toWrite) {
        const EnvironmentVariables& variables =
            entry.index < 0 ? environments.globals
                            : environments.environments[entry.index].variables;
        if (!co_await keyring_->write(entry.key, secretsText(variables))) {
            refused << entry.index;
        }
    }
    for (const QString& key : toRemove) {
        co_await keyring_->remove(key);
    }
    if (refused.isEmpty()) {
        co_return saved;
    }
    // The keyring refused: the values go into the store after all.
    db->writeTxnSync([&] {
        // Each refused object is put again with the flag off, so a later load takes its values
        // from the store rather than looking in the keyring; saved already holds the environments
        // with their ids, and only keptInStore grows.
        for (const qsizetype index : refused) {
            if (index < 0) {
                StoredVariables globals{api_environments_g::kGlobalsId, QString(),
                                        environments.globals, false};
                apiGlobalVariables(*db).put(globals);
                saved.keptInStore << kGlobalsName;
            } else {
                const Environment& environment = environments.environments[index];
                StoredVariables object{*environment.id, environment.name, environment.variables,
                                       false};
                apiEnvironments(*db).put(object);
                saved.keptInStore << environment.name;
            }
        }
    });
    co_return saved;
}
