#pragma once

#include <memory>

#include <QMap>
#include <QString>

#include "tools/api_playground/store/secret_keyring.h"

// A keyring in memory that tests switch on and off and can make refuse
// writes. Its entries are shared, so that a test keeps looking at them after
// handing the keyring over.
class FakeKeyring final : public SecretKeyring {
  public:
    struct Entries {
        QMap<QString, QString> texts;
        bool running = true;
        bool refusesWrites = false;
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
