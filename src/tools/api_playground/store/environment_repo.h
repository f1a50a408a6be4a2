#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "tools/api_playground/record/environment.h"
#include "tools/api_playground/store/secret_keyring.h"

class LocalDb;

// Where the values of secret variables are kept.
enum class SecretsPlace {
    keyring,  // the system keyring; the store holds them empty
    store,    // the store itself, a file readable by its user only
};

// The environments and globals in the store (see api_environments_g), with
// the values of their secrets in the keyring while one is running: one
// keyring entry per environment ("environment <id>") and one for the globals
// ("globals"), each a JSON object from secret name to value. Secret values
// are never printed.
class EnvironmentRepo {
  public:
    EnvironmentRepo(LocalDb& db, std::shared_ptr<SecretKeyring> keyring);

    // Where a save now puts the secrets: the keyring when one is running.
    SecretsPlace secretsPlace() const;

    struct Loaded {
        Environments environments;
        // Environments (or "Globals") whose secrets are in the keyring but
        // could not be read from it: their secret values are empty.
        QStringList secretsNotRead;
    };
    // Everything stored, environments in the order they were created. Fails
    // when the store could not be opened.
    QCoro::Task<Loaded> load();

    struct Saved {
        // As saved: new environments have their ids.
        Environments environments;
        // Environments (or "Globals") whose secrets the keyring refused:
        // their values went into the store instead.
        QStringList keptInStore;
    };
    // Replaces what is stored with `environments` in one write transaction
    // (environments missing from it are deleted with their keyring entry),
    // then puts the secrets into the keyring when one is running. Fails
    // when the store refuses the write (nothing is changed then).
    QCoro::Task<Saved> save(Environments environments);

  private:
    LocalDb& db_;
    std::shared_ptr<SecretKeyring> keyring_;
};
