/*
 * Stores the chosen environment id under one QSettings key. Choosing none removes the key, so load
 * then finds nothing.
 */
#include "tools/api_playground/store/active_environment_setting.h"

#include <QSettings>

namespace {

const QString kKey = QStringLiteral("PLAYGROUND_ENVIRONMENT");

QSettings environmentSettings() {
    return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

}  // namespace

std::optional<std::int64_t> ActiveEnvironmentSetting::load() const {
    bool ok = false;
    const std::int64_t id = environmentSettings().value(kKey).toLongLong(&ok);
    // A missing key, a non-numeric value, zero and negative values all read as no choice.
    if (!ok || id <= 0) {
        return std::nullopt;
    }
    return id;
}

void ActiveEnvironmentSetting::save(std::optional<std::int64_t> id) const {
    QSettings settings = environmentSettings();
    if (id) {
        settings.setValue(kKey, static_cast<qlonglong>(*id));
    } else {
        settings.remove(kKey);
    }
}
