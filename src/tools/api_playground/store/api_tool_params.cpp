/*
 * Keeps a request tab's URL as typed and its query rows as one object per tab in the
 * "ApiToolParams" collection, stored under the tab's id. serialize writes the rows as a compact
 * JSON array and the URL as plain text. deserialize and deserializeProp read them back, the rows
 * through rowsFrom, which refuses anything but an array of complete row objects. The schema at the
 * end binds these routines to the store.
 */
#include "tools/api_playground/store/api_tool_params.h"

#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "objectdb/object_db_error.h"

namespace api_tool_params_g {

namespace {

const QString kName = QStringLiteral("name");
const QString kValue = QStringLiteral("value");
const QString kEnabled = QStringLiteral("enabled");

// Every row is written in order, disabled ones included.
QString rowsText(const QueryParams& rows) {
    QJsonArray array;
    for (const QueryParam& row : rows) {
        array.append(QJsonObject{{kName, row.name}, {kValue, row.value}, {kEnabled, row.enabled}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QueryParams rowsFrom(const QString& text) {
    // Empty or absent text gives no rows, not an error.
    if (text.isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        throw objectdb::ObjectDbError("the stored params rows are not a JSON array");
    }
    QueryParams rows;
    for (const QJsonValue& value : document.array()) {
        // A non-object element becomes an empty object and fails the check below; so does a row
        // missing a key or holding a field of the wrong type.
        const QJsonObject row = value.toObject();
        if (!row.value(kName).isString() || !row.value(kValue).isString() ||
            !row.value(kEnabled).isBool()) {
            throw objectdb::ObjectDbError("a stored params row lacks its name, value or mark");
        }
        rows << QueryParam{row.value(kName).toString(), row.value(kValue).toString(),
                           row.value(kEnabled).toBool()};
    }
    return rows;
}

}  // namespace

std::int64_t estimateSize(const ApiToolParams& object, std::span<const int> offsets) {
    // Each character takes at most 6 bytes as JSON (\u0001) and 3 as UTF-8;
    // the per-row keys are a few dozen more.
    std::int64_t size = offsets.back() + 2 * (3 + 2) + 3 * object.url.size();
    for (const QueryParam& row : object.rows) {
        size += 40 + 6 * static_cast<std::int64_t>(row.name.size() + row.value.size());
    }
    return size;
}

void serialize(const ApiToolParams& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets) {
    writer.writeString(offsets[kRows], rowsText(object.rows));
    // The URL is written on its own; nothing here derives it from the rows or the rows from it.
    writer.writeString(offsets[kUrl], object.url);
}

ApiToolParams deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                          std::span<const int> offsets) {
    // The aggregate's order is tabId, url, rows, whereas the property ids put rows first; a
    // missing url reads as empty and missing rows as none.
    return ApiToolParams{id, reader.readString(offsets[kUrl]).value_or(QString()),
                         rowsFrom(reader.readString(offsets[kRows]).value_or(QString()))};
}

namespace {

// Returns a QueryParams for kRows and a QString for kUrl; any other id throws.
std::any deserializeProp(const objectdb::ObjectReader& reader, int propertyId, int offset) {
    switch (propertyId) {
        case kRows:
            return rowsFrom(reader.readString(offset).value_or(QString()));
        case kUrl:
            return reader.readString(offset).value_or(QString());
        default:
            throw objectdb::ObjectDbError("Unknown property with id " + std::to_string(propertyId));
    }
}

// The id is the tab's; attach writes back the id the store assigns.
std::int64_t getId(const ApiToolParams& object) {
    return object.tabId;
}

std::vector<objectdb::ObjectLink> getLinks(const ApiToolParams&) {
    return {};
}

void attach(ApiToolParams& object, std::int64_t id) {
    object.tabId = id;
}

}  // namespace

}  // namespace api_tool_params_g

const objectdb::CollectionSchema<ApiToolParams>& apiToolParamsSchema() {
    using objectdb::PropertyType;
    // Built on the first call; its two property ids must equal the header's enum values.
    static const objectdb::CollectionSchema<ApiToolParams> schema{
        objectdb::SchemaDescriptor{
            QStringLiteral("ApiToolParams"),
            // Any id no other collection of the store uses; fixed for good
            // once files carry it.
            4512666561911602039LL,
            QStringLiteral("id"),
            QStringLiteral("1"),
            {{api_tool_params_g::kRows, QStringLiteral("rows"), PropertyType::string, {}},
             {api_tool_params_g::kUrl, QStringLiteral("url"), PropertyType::string, {}}},
        },
        &api_tool_params_g::estimateSize,
        &api_tool_params_g::serialize,
        &api_tool_params_g::deserialize,
        &api_tool_params_g::deserializeProp,
        &api_tool_params_g::getId,
        &api_tool_params_g::getLinks,
        &api_tool_params_g::attach,
    };
    return schema;
}

objectdb::Collection<ApiToolParams> apiToolParams(objectdb::Database& db) {
    return db.collection(apiToolParamsSchema());
}
