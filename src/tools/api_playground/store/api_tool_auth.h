#pragma once

// The "Auth" setting of one request tab, kept in the store's "ApiToolAuth"
// collection beside the tabs: one object per tab, stored under the tab's id,
// so that the tab's own record and stored form stay as they are. Its
// properties: whether the secrets (token, password, API key value) are in
// the system keyring (they are then stored empty), and the setting as one
// text property holding a JSON object {"kind", "token", "user", "password",
// "keyName", "keyValue", "keyInQuery"}; the kind is "none", "bearer",
// "basic" or "apiKey". The fields of every kind are kept, not only the
// chosen one's, so that switching back finds what was typed.

#include <cstdint>

#include "objectdb/collection_schema.h"
#include "objectdb/database.h"
#include "tools/api_playground/record/request_auth.h"

struct ApiToolAuth {
    std::int64_t tabId = 0;
    RequestAuth auth;
    bool secretsInKeyring = false;

    bool operator==(const ApiToolAuth&) const = default;
};

namespace api_tool_auth_g {

enum ApiToolAuthProperty : int {
    kSecretsInKeyring = 0,
    kAuth = 1,
};

// The routines the store calls; like the tab's, reachable for tests.
std::int64_t estimateSize(const ApiToolAuth& object, std::span<const int> offsets);
void serialize(const ApiToolAuth& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets);
// Throws ObjectDbError when the stored setting is not such a JSON object.
ApiToolAuth deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                        std::span<const int> offsets);

}  // namespace api_tool_auth_g

// "ApiToolAuth": secretsInKeyring, auth.
const objectdb::CollectionSchema<ApiToolAuth>& apiToolAuthSchema();

objectdb::Collection<ApiToolAuth> apiToolAuths(objectdb::Database& db);
