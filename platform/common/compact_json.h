#pragma once

#include <rapidjson/writer.h>

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

#include "common/json_sink.h"

namespace common {

// Compact JSON of a record's ordered key/value map: a null value as null, a
// 64-bit integer as a number, anything else as its text.
inline QString compactJson(const QList<std::pair<QString, QVariant>>& map) {
    JsonSink buffer;
    rapidjson::Writer<JsonSink> writer(buffer);
    const auto string = [&writer](const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        writer.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
    };
    writer.StartObject();
    for (const auto& [key, value] : map) {
        string(key);
        if (value.isNull()) {
            writer.Null();
        } else if (value.typeId() == QMetaType::LongLong) {
            writer.Int64(value.toLongLong());
        } else {
            string(value.toString());
        }
    }
    writer.EndObject();
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(buffer.size()));
}

}  // namespace common
