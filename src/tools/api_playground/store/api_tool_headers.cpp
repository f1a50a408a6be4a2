/*
 * Keeps a request tab's header rows as one object per tab in the "ApiToolHeader" collection,
 * stored under the tab's id. serialize turns the rows into a compact JSON array through rowsText.
 * deserialize and deserializeProp parse it back with rowsFrom, which refuses text that is not an
 * array of complete row objects. The schema at the end binds these routines to the store.
 */
#include "tools/api_playground/store/api_tool_headers.h"

#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "objectdb/object_db_error.h"

namespace api_tool_headers_g {

namespace {

const QString kName = QStringLiteral("name");
const QString kValue = QStringLiteral("value");
const QString kEnabled = QStringLiteral("enabled");

// Rows keep their order, disabled ones included; no rows gives "[]".
QString rowsText(const RequestHeaders& rows) {
    QJsonArray array;
    for (const RequestHeader& row : rows) {
        array.append(QJsonObject{{kName, row.name}, {kValue, row.value}, {kEnabled, row.enabled}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

RequestHeaders rowsFrom(const QString& text) {
    // An empty or absent property means no rows rather than an error.
    if (text.isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        throw objectdb::ObjectDbError("the stored header rows are not a JSON array");
    }
    RequestHeaders rows;
    for (const QJsonValue& value : document.array()) {
        // An element that is not an object turns into an empty object here and so fails the check
        // below, as does a row with a missing key or a field of the wrong type.
        const QJsonObject row = value.toObject();
        if (!row.value(kName).isString() || !row.value(kValue).isString() ||
            !row.value(kEnabled).isBool()) {
            // One bad row throws for the whole list, so no partial list is returned.
            throw objectdb::ObjectDbError("a stored header row lacks its name, value or mark");
        }
        rows << RequestHeader{row.value(kName).toString(), row.value(kValue).toString(),
                              row.value(kEnabled).toBool()};
    }
    return rows;
}

}  // namespace

std::int64_t estimateSize(const ApiToolHeaders& object, std::span<const int> offsets) {
    // Each character of a name or value takes at most 6 bytes as JSON
    // (\u0001) and 3 as UTF-8; the per-row keys are a few dozen more.
    std::int64_t size = offsets.back() + 3 + 2;
    for (const RequestHeader& row : object.rows) {
        size += 40 + 6 * static_cast<std::int64_t>(row.name.size() + row.value.size());
    }
    return size;
}

void serialize(const ApiToolHeaders& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets) {
    writer.writeString(offsets[kRows], rowsText(object.rows));
}

ApiToolHeaders deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                           std::span<const int> offsets) {
    // A missing rows property reads as empty text and so as no rows.
    return ApiToolHeaders{id, rowsFrom(reader.readString(offsets[kRows]).value_or(QString()))};
}

namespace {

std::any deserializeProp(const objectdb::ObjectReader& reader, int propertyId, int offset) {
    if (propertyId != kRows) {
        throw objectdb::ObjectDbError("Unknown property with id " + std::to_string(propertyId));
    }
    return rowsFrom(reader.readString(offset).value_or(QString()));
}

// The id is the tab's; attach writes back the id the store assigns.
std::int64_t getId(const ApiToolHeaders& object) {
    return object.tabId;
}

std::vector<objectdb::ObjectLink> getLinks(const ApiToolHeaders&) {
    return {};
}

void attach(ApiToolHeaders& object, std::int64_t id) {
    object.tabId = id;
}

}  // namespace

}  // namespace api_tool_headers_g

const objectdb::CollectionSchema<ApiToolHeaders>& apiToolHeadersSchema() {
    using objectdb::PropertyType;
    static const objectdb::CollectionSchema<ApiToolHeaders> schema{
        objectdb::SchemaDescriptor{
            QStringLiteral("ApiToolHeader"),
            // Any id no other collection of the store uses; fixed for good
            // once files carry it.
            7316428853416207153LL,
            QStringLiteral("id"),
            QStringLiteral("1"),
            {{api_tool_headers_g::kRows, QStringLiteral("rows"), PropertyType::string, {}}},
        },
        &api_tool_headers_g::estimateSize,
        &api_tool_headers_g::serialize,
        &api_tool_headers_g::deserialize,
        &api_tool_headers_g::deserializeProp,
        &api_tool_headers_g::getId,
        &api_tool_headers_g::getLinks,
        &api_tool_headers_g::attach,
    };
    return schema;
}

objectdb::Collection<ApiToolHeaders> apiToolHeaders(objectdb::Database& db) {
    return db.collection(apiToolHeadersSchema());
}
