#include "theme/shared_prefs_repo.h"

#include <QSettings>

#include "common/debug_print.h"

namespace {

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// QSettings' native format on Linux keeps booleans as the words "true" and
// "false"; other back ends keep a real boolean. Anything else is not a flag.
std::optional<bool> asBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true")) {
            return true;
        }
        if (text == QLatin1String("false")) {
            return false;
        }
    }
    return std::nullopt;
}

}  // namespace

SharedPrefsRepo::SharedPrefsRepo() = default;
SharedPrefsRepo::~SharedPrefsRepo() = default;

QCoro::Task<QSettings*> SharedPrefsRepo::store() {
    if (!settings_) {
        settings_ =
            std::make_unique<QSettings>(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    }
    co_return settings_->status() == QSettings::NoError ? settings_.get() : nullptr;
}

QCoro::Task<std::optional<bool>> SharedPrefsRepo::isDarkModeEnabled() {
    QSettings* settings = co_await store();
    if (settings == nullptr) {
        co_return std::nullopt;
    }
    const QVariant stored = settings->value(key_);
    if (!stored.isValid()) {
        common::debugPrint(QStringLiteral("Shared pref null"));
        co_return true;
    }
    const std::optional<bool> flag = asBool(stored);
    if (!flag) {
        co_return std::nullopt;
    }
    common::debugPrint(QStringLiteral("Shared pref ") + boolText(*flag));
    co_return *flag;
}

QCoro::Task<> SharedPrefsRepo::saveIsDarkMode(bool isDark) {
    QSettings* settings = co_await store();
    if (settings == nullptr) {
        co_return;
    }
    settings->setValue(key_, isDark);
    // The store's answer is not checked: a write it refuses still counts as
    // answered. Only a store that cannot be opened stops before the line.
    settings->sync();
    common::debugPrint(QStringLiteral("Saved state isDark : ") + boolText(isDark));
}
