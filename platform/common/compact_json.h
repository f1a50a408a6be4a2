#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <string>
#include <utility>

#include "common/json_writer.h"

namespace common {

// Compact JSON of a record's ordered key/value map: a null value as null, a
// 64-bit integer as a number, anything else as its text.
inline QString compactJson(const QList<std::pair<QString, QVariant>>& map) {
    JsonWriter writer;
    const auto utf8 = [](const QString& s) { return s.toUtf8().toStdString(); };
    writer.startObject();
    for (const auto& [key, value] : map) {
        writer.key(utf8(key));
        if (value.isNull()) {
            writer.null();
        } else if (value.typeId() == QMetaType::LongLong) {
            writer.number(std::to_string(value.toLongLong()));
        } else {
            writer.string(utf8(value.toString()));
        }
    }
    writer.endObject();
    const std::string& text = writer.text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace common
