#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

// The system keyring (a Secret Service) as the environments use it: texts
// kept under a key of the application's. An interface, so that tests and
// machines without a keyring put another in its place.
class SecretKeyring {
  public:
    virtual ~SecretKeyring() = default;

    // Whether a keyring is running now; when it is not, secrets are kept in
    // the store instead.
    virtual bool isAvailable() const = 0;
    // The text under `key`; nullopt when there is none or it cannot be read.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Whether the text is now kept under `key`.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    // Whether nothing is kept under `key` any more.
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

// The keyring of this machine: the Secret Service through QtKeychain when
// the application was built with it and one is running; otherwise a keyring
// that is never available.
std::unique_ptr<SecretKeyring> systemKeyring();
