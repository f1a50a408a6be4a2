#include "tools/api_playground/store/secret_keyring.h"

#ifdef QUORVANE_HAVE_QTKEYCHAIN
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

namespace {

// Where no keyring can be had: secrets stay in the store.
class NoKeyring final : public SecretKeyring {
  public:
    bool isAvailable() const override { return false; }
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return false; }
    QCoro::Task<bool> remove(QString) override { co_return false; }
};

#ifdef QUORVANE_HAVE_QTKEYCHAIN

const QString kService = QStringLiteral("Quorvane");

// The Secret Service on the session bus, through QtKeychain. Never its
// plain-text fallback: without a keyring the secrets belong in the store,
// whose file only its user can read.
class QtKeychainKeyring final : public SecretKeyring {
  public:
    // Running now, not merely startable: starting one may ask the user to
    // unlock it, which a send must not wait for.
    bool isAvailable() const override {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.isConnected() && bus.interface() &&
               bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
    }

    QCoro::Task<std::optional<QString>> read(QString key) override {
        QKeychain::ReadPasswordJob job(kService);
        prepare(job, key);
        co_await finished(job);
        if (job.error() != QKeychain::NoError) {
            co_return std::nullopt;
        }
        co_return job.textData();
    }

    QCoro::Task<bool> write(QString key, QString value) override {
        QKeychain::WritePasswordJob job(kService);
        prepare(job, key);
        job.setTextData(value);
        co_await finished(job);
        co_return job.error() == QKeychain::NoError;
    }

    QCoro::Task<bool> remove(QString key) override {
        QKeychain::DeletePasswordJob job(kService);
        prepare(job, key);
        co_await finished(job);
        co_return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }

  private:
    // Started from the event loop once the finish is awaited: a job that
    // fails at once finishes inside start().
    static QCoro::Task<> finished(QKeychain::Job& job) {
        QMetaObject::invokeMethod(&job, &QKeychain::Job::start, Qt::QueuedConnection);
        co_await qCoro(&job, &QKeychain::Job::finished);
    }

    static void prepare(QKeychain::Job& job, const QString& key) {
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
    }
};

#endif

}  // namespace

std::unique_ptr<SecretKeyring> systemKeyring() {
#ifdef QUORVANE_HAVE_QTKEYCHAIN
    return std::make_unique<QtKeychainKeyring>();
#else
    return std::make_unique<NoKeyring>();
#endif
}
