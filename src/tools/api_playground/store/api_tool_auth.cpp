/*
 * Keeps a request tab's auth setting as one object per tab in the "ApiToolAuth" collection, stored
 * under the tab's id. serialize writes a keyring flag byte and the setting as compact JSON from
 * authText, which leaves token, password and key value empty when the flag is set. deserialize and
 * deserializeProp read both back, and authFrom refuses any text that is not an object holding
 * every expected field with the expected type. The schema at the end hands these routines to the
 * store.
 */
#include "tools/api_playground/store/api_tool_auth.h"

#include <array>
#include <string>
#include <utility>

#include <QJsonDocument>
#include <QJsonObject>

#include "objectdb/object_db_error.h"

namespace api_tool_auth_g {

namespace {

// authText writes all seven keys and authFrom requires all seven, so renaming one makes settings
// stored before the change throw on load.
const QString kKind = QStringLiteral("kind");
const QString kToken = QStringLiteral("token");
const QString kUser = QStringLiteral("user");
const QString kPassword = QStringLiteral("password");
const QString kKeyName = QStringLiteral("keyName");
const QString kKeyValue = QStringLiteral("keyValue");
const QString kKeyInQuery = QStringLiteral("keyInQuery");

// By name, not by ordinal: the stored text stays readable and a kind added
// later cannot be mistaken for another.
const std::array<std::pair<AuthKind, QString>, 4> kKindNames = {{
    {AuthKind::none, QStringLiteral("none")},
    {AuthKind::bearer, QStringLiteral("bearer")},
    {AuthKind::basic, QStringLiteral("basic")},
    {AuthKind::apiKey, QStringLiteral("apiKey")},
}};

// Finds the stored name by a linear search; a kind missing from kKindNames is written as "none",
// the first entry.
QString kindName(AuthKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return name;
        }
    }
    return kKindNames[0].second;
}

// The secrets of a setting kept in the keyring are stored empty.
QString authText(const ApiToolAuth& object) {
    const RequestAuth& auth = object.auth;
    const bool elsewhere = object.secretsInKeyring;
    // User and key name are not treated as secrets and stay stored even when the keyring flag is
    // set.
    const QJsonObject json{
        {kKind, kindName(auth.kind)},
        {kToken, elsewhere ? QString() : auth.token},
        {kUser, auth.user},
        {kPassword, elsewhere ? QString() : auth.password},
        {kKeyName, auth.keyName},
        {kKeyValue, elsewhere ? QString() : auth.keyValue},
        {kKeyInQuery, auth.keyInQuery},
    };
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

RequestAuth authFrom(const QString& text) {
    // An empty or absent property gives a default-constructed RequestAuth instead of an error.
    if (text.isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw objectdb::ObjectDbError("the stored auth setting is not a JSON object");
    }
    const QJsonObject json = document.object();
    // A missing key reads as an undefined value, not a string, so a partly written object throws
    // rather than loading with blanks.
    for (const QString& key : {kKind, kToken, kUser, kPassword, kKeyName, kKeyValue}) {
        if (!json.value(key).isString()) {
            throw objectdb::ObjectDbError("the stored auth setting lacks a text field");
        }
    }
    if (!json.value(kKeyInQuery).isBool()) {
        throw objectdb::ObjectDbError("the stored auth setting lacks the key's place");
    }
    RequestAuth auth;
    const QString kind = json.value(kKind).toString();
    bool known = false;
    // The names are distinct, so at most one entry matches; a name outside the table, such as
    // "digest", leaves known false and throws below.
    for (const auto& [k, name] : kKindNames) {
        if (name == kind) {
            auth.kind = k;
            known = true;
        }
    }
    if (!known) {
        throw objectdb::ObjectDbError("the stored auth setting has an unknown kind");
    }
    auth.token = json.value(kToken).toString();
    auth.user = json.value(kUser).toString();
    auth.password = json.value(kPassword).toString();
    auth.keyName = json.value(kKeyName).toString();
    auth.keyValue = json.value(kKeyValue).toString();
    auth.keyInQuery = json.value(kKeyInQuery).toBool();
    return auth;
}

}  // namespace

std::int64_t estimateSize(const ApiToolAuth& object, std::span<const int> offsets) {
    // As the header rows: at most 6 bytes per character as JSON, 3 as
    // UTF-8, and the keys and the kind in a hundred more.
    const RequestAuth& a = object.auth;
    // For example a 20-character token and a 4-character user give base + 131 + 144; secrets are
    // counted even when the keyring flag will store them empty.
    return offsets.back() + 3 + 128 +
           6 * static_cast<std::int64_t>(a.token.size() + a.user.size() + a.password.size() +
                                         a.keyName.size() + a.keyValue.size());
}

void serialize(const ApiToolAuth& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets) {
    writer.writeByte(offsets[kSecretsInKeyring], object.secretsInKeyring ? 1 : 0);
    writer.writeString(offsets[kAuth], authText(object));
}

ApiToolAuth deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                        std::span<const int> offsets) {
    ApiToolAuth object;
    object.tabId = id;
    // A missing byte reads as 0, and any value but 1 reads as false.
    object.secretsInKeyring = reader.readByte(offsets[kSecretsInKeyring]).value_or(0) == 1;
    // Malformed auth text throws ObjectDbError out of deserialize, so no partly read object is
    // returned.
    object.auth = authFrom(reader.readString(offsets[kAuth]).value_or(QString()));
    return object;
}

namespace {

// Reads one property alone, with the same fallbacks as deserialize: a bool for kSecretsInKeyring,
// a RequestAuth for kAuth.
std::any deserializeProp(const objectdb::ObjectReader& reader, int propertyId, int offset) {
    switch (propertyId) {
        case kSecretsInKeyring:
            return reader.readByte(offset).value_or(0) == 1;
        case kAuth:
            return authFrom(reader.readString(offset).value_or(QString()));
        default:
            break;
    }
    throw objectdb::ObjectDbError("Unknown property with id " + std::to_string(propertyId));
}

// The id is the tab's, so there is one auth object per tab; attach writes back whatever id the
// store assigns.
std::int64_t getId(const ApiToolAuth& object) {
    return object.tabId;
}

std::vector<objectdb::ObjectLink> getLinks(const ApiToolAuth&) {
    return {};
}

void attach(ApiToolAuth& object, std::int64_t id) {
    object.tabId = id;
}

}  // namespace

}  // namespace api_tool_auth_g

const objectdb::CollectionSchema<ApiToolAuth>& apiToolAuthSchema() {
    using objectdb::PropertyType;
    // Built on the first call and shared by reference afterwards; the property ids here must equal
    // the header's enum values.
    static const objectdb::CollectionSchema<ApiToolAuth> schema{
        objectdb::SchemaDescriptor{
            QStringLiteral("ApiToolAuth"),
            // Any id no other collection of the store uses; fixed for good
            // once files carry it.
            -6029418871350622731LL,
            QStringLiteral("id"),
            QStringLiteral("1"),
            {{api_tool_auth_g::kSecretsInKeyring,
              QStringLiteral("secretsInKeyring"),
              PropertyType::byte_,
              {}},
             {api_tool_auth_g::kAuth, QStringLiteral("auth"), PropertyType::string, {}}},
        },
        &api_tool_auth_g::estimateSize,
        &api_tool_auth_g::serialize,
        &api_tool_auth_g::deserialize,
        &api_tool_auth_g::deserializeProp,
        &api_tool_auth_g::getId,
        &api_tool_auth_g::getLinks,
        &api_tool_auth_g::attach,
    };
    return schema;
}

objectdb::Collection<ApiToolAuth> apiToolAuths(objectdb::Database& db) {
    return db.collection(apiToolAuthSchema());
}
