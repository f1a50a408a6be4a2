/*
 * Object-store schema for named variable sets, shared by two collections (environments and
 * globals) that differ only in collection name and schema id. serialize writes three properties:
 * the name, a byte telling whether the secrets live in the keyring, and the variables as a compact
 * JSON array of {name, value, secret} objects. deserialize reads all three back, and
 * deserializeProp reads one at a time; both throw ObjectDbError when the variables text is
 * malformed. schemaOf bundles these callbacks with a descriptor, and the accessors at the end hand
 * the finished schemas to the database.
 */
#include "tools/api_playground/store/api_environments_g.h"

#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "objectdb/object_db_error.h"

namespace api_environments_g {

namespace {

const QString kNameKey = QStringLiteral("name");
const QString kValueKey = QStringLiteral("value");
const QString kSecretKey = QStringLiteral("secret");

// A secret kept in the keyring is stored with an empty value.
QString variablesText(const StoredVariables& object) {
    QJsonArray array;
    for (const EnvironmentVariable& variable : object.variables) {
        // The value is blanked only when the variable is secret and the set keeps its secrets in
        // the keyring; any other variable is written with its value as is.
        const bool elsewhere = variable.secret && object.secretsInKeyring;
        array.append(QJsonObject{{kNameKey, variable.name},
                                 {kValueKey, elsewhere ? QString() : variable.value},
                                 {kSecretKey, variable.secret}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

EnvironmentVariables variablesFrom(const QString& text) {
    // Empty text, which is also what a missing property reads as, gives no variables instead of a
    // parse error.
    if (text.isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        throw objectdb::ObjectDbError("the stored variables are not a JSON array");
    }
    EnvironmentVariables variables;
    for (const QJsonValue& value : document.array()) {
        // An element that is not an object becomes an empty object, so it fails the check below
        // and throws.
        const QJsonObject row = value.toObject();
        // Every row needs all three keys with exactly these JSON types. One bad row makes the
        // whole record fail to load.
        if (!row.value(kNameKey).isString() || !row.value(kValueKey).isString() ||
            !row.value(kSecretKey).isBool()) {
            throw objectdb::ObjectDbError("a stored variable lacks its name, value or mark");
        }
        variables << EnvironmentVariable{row.value(kNameKey).toString(),
                                         row.value(kValueKey).toString(),
                                         row.value(kSecretKey).toBool()};
    }
    return variables;
}

}  // namespace

std::int64_t estimateSize(const StoredVariables& object, std::span<const int> offsets) {
    // As the header rows: at most 6 bytes per character as JSON, 3 as UTF-8,
    // and a few dozen per variable for its keys.
    std::int64_t size = offsets.back() + 3 + 3 * object.name.size() + 3 + 2;
    for (const EnvironmentVariable& variable : object.variables) {
        size += 48 + 6 * static_cast<std::int64_t>(variable.name.size() + variable.value.size());
    }
    return size;
}

void serialize(const StoredVariables& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets) {
    writer.writeString(offsets[kName], object.name);
    // Written as 1 or 0. The readers treat only 1 as true, so any other byte reads as false.
    writer.writeByte(offsets[kSecretsInKeyring], object.secretsInKeyring ? 1 : 0);
    writer.writeString(offsets[kVariables], variablesText(object));
}

StoredVariables deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                            std::span<const int> offsets) {
    StoredVariables object;
    object.id = id;
    // A missing name reads as empty and a missing flag as false.
    object.name = reader.readString(offsets[kName]).value_or(QString());
    object.secretsInKeyring = reader.readByte(offsets[kSecretsInKeyring]).value_or(0) == 1;
    object.variables = variablesFrom(reader.readString(offsets[kVariables]).value_or(QString()));
    return object;
}

namespace {

std::any deserializeProp(const objectdb::ObjectReader& reader, int propertyId, int offset) {
    // Each case must return the same type that deserialize puts in the field: QString, bool or
    // EnvironmentVariables. An unknown property id throws.
    switch (propertyId) {
        case kName:
            return reader.readString(offset).value_or(QString());
        case kSecretsInKeyring:
            return reader.readByte(offset).value_or(0) == 1;
        case kVariables:
            return variablesFrom(reader.readString(offset).value_or(QString()));
        default:
            break;
    }
    throw objectdb::ObjectDbError("Unknown property with id " + std::to_string(propertyId));
}

std::int64_t getId(const StoredVariables& object) {
    return object.id;
}

// These records have no links to other collections.
std::vector<objectdb::ObjectLink> getLinks(const StoredVariables&) {
    return {};
}

// Puts the store-assigned id into the record, which is how the caller gets the id of a new record.
void attach(StoredVariables& object, std::int64_t id) {
    object.id = id;
}

objectdb::SchemaDescriptor descriptor(QString name, std::int64_t id) {
    using objectdb::PropertyType;
    // The kName, kSecretsInKeyring and kVariables ids used here are the same indices serialize and
    // deserialize use into offsets.
    return objectdb::SchemaDescriptor{
        std::move(name),
        id,
        QStringLiteral("id"),
        QStringLiteral("1"),
        {{kName, QStringLiteral("name"), PropertyType::string, {}},
         {kSecretsInKeyring, QStringLiteral("secretsInKeyring"), PropertyType::byte_, {}},
         {kVariables, QStringLiteral("variables"), PropertyType::string, {}}},
    };
}

objectdb::CollectionSchema<StoredVariables> schemaOf(objectdb::SchemaDescriptor descriptor) {
    return {std::move(descriptor), &estimateSize, &serialize, &deserialize,
            &deserializeProp,      &getId,        &getLinks,  &attach};
}

}  // namespace

}  // namespace api_environments_g

// Any ids no other collection of the store uses; fixed for good once files
// carry them.
const objectdb::CollectionSchema<StoredVariables>& apiEnvironmentSchema() {
    // A function-local static: built on first call, with initialization that is thread-safe in
    // C++11, and the same reference is returned on every call.
    static const auto schema = api_environments_g::schemaOf(
        api_environments_g::descriptor(QStringLiteral("ApiEnvironment"), 5190372716043357251LL));
    return schema;
}

const objectdb::CollectionSchema<StoredVariables>& apiGlobalVariablesSchema() {
    static const auto schema = api_environments_g::schemaOf(api_environments_g::descriptor(
        QStringLiteral("ApiGlobalVariables"), -2874610935528817463LL));
    return schema;
}

objectdb::Collection<StoredVariables> apiEnvironments(objectdb::Database& db) {
    // Opens the collection on each call, always with the one shared schema.
    return db.collection(apiEnvironmentSchema());
}

objectdb::Collection<StoredVariables> apiGlobalVariables(objectdb::Database& db) {
    return db.collection(apiGlobalVariablesSchema());
}
