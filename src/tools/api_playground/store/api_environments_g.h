#pragma once

// The environments and the globals in the store, each in a collection of its
// own beside the tabs ("ApiEnvironment", one object per environment, and
// "ApiGlobalVariables", one object under kGlobalsId), so that a store
// written before they existed opens as it was. Both have the same stored
// form: the name, whether the secrets' values are in the system keyring
// (their values are then stored empty), and the variables as one text
// property holding a JSON array of {"name", "value", "secret"} objects in
// row order.

#include <cstdint>

#include "objectdb/collection_schema.h"
#include "objectdb/database.h"
#include "tools/api_playground/record/environment.h"

struct StoredVariables {
    std::int64_t id = objectdb::kAutoIncrement;
    QString name;  // empty for the globals
    EnvironmentVariables variables;
    bool secretsInKeyring = false;

    bool operator==(const StoredVariables&) const = default;
};

namespace api_environments_g {

enum StoredVariablesProperty : int {
    kName = 0,
    kSecretsInKeyring = 1,
    kVariables = 2,
};

inline constexpr std::int64_t kGlobalsId = 1;

std::int64_t estimateSize(const StoredVariables& object, std::span<const int> offsets);
void serialize(const StoredVariables& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets);
// Throws ObjectDbError when the stored variables are not such a JSON array.
StoredVariables deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                            std::span<const int> offsets);

}  // namespace api_environments_g

// "ApiEnvironment": name, secretsInKeyring, variables.
const objectdb::CollectionSchema<StoredVariables>& apiEnvironmentSchema();
// "ApiGlobalVariables": the same properties, one object.
const objectdb::CollectionSchema<StoredVariables>& apiGlobalVariablesSchema();

objectdb::Collection<StoredVariables> apiEnvironments(objectdb::Database& db);
objectdb::Collection<StoredVariables> apiGlobalVariables(objectdb::Database& db);
