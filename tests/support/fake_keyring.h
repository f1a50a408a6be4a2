#pragma once

#include <chrono>
#include <memory>

#include <QMap>
#include <QString>

#include <qcoro/qcorotimer.h>

#include "tools/api_playground/store/secret_keyring.h"

// A keyring in memory that tests switch on and off, can make refuse writes
// or answer late. Its entries are shared, so that a test keeps looking at
// them after handing the keyring over.
class FakeKeyring final : public SecretKeyring {
  public:
    struct Entries {
        QMap<QString, QString> texts;
        bool running = true;
        bool refusesWrites = false;
        // How long a write takes, on the event loop, as a real keyring's
        // answer over D-Bus does; 0: at once.
        int writeDelayMs = 0;
        int writes = 0;  // writes asked for
    };

    explicit FakeKeyring(std::shared_ptr<Entries> entries) : entries_(std::move(entries)) {}

    bool isAvailable() const override { return entries_->running; }
    QCoro::Task<std::optional<QString>> read(QString key) override {
        const auto found = entries_->texts.constFind(key);
        if (!entries_->running || found == entries_->texts.cend()) {
            co_return std::nullopt;
        }
        co_return *found;
    }
    QCoro::Task<bool> write(QString key, QString value) override {
        ++entries_->writes;
        if (entries_->writeDelayMs > 0) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(entries_->writeDelayMs));
        }
        if (!entries_->running || entries_->refusesWrites) {
            co_return false;
        }
        entries_->texts.insert(key, value);
        co_return true;
    }
    QCoro::Task<bool> remove(QString key) override {
        if (!entries_->running) {
            co_return false;
        }
        entries_->texts.remove(key);
        co_return true;
    }

  private:
    std::shared_ptr<Entries> entries_;
};
