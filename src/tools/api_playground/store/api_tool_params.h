#pragma once

// The URL as typed and the "Params" rows of one request tab, kept in the
// store's "ApiToolParams" collection beside the tabs: one object per tab,
// stored under the tab's id, so that the tab's own record and stored form
// (whose `url` property stays as it was) are left alone. The URL is one text
// property; the rows, disabled ones included, another holding a JSON array
// of {"name", "value", "enabled"} objects in row order.

#include <cstdint>

#include "objectdb/collection_schema.h"
#include "objectdb/database.h"
#include "tools/api_playground/record/query_param.h"

struct ApiToolParams {
    std::int64_t tabId = 0;
    QString url;
    QueryParams rows;

    bool operator==(const ApiToolParams&) const = default;
};

namespace api_tool_params_g {

// Property ids (alphabetical by name).
enum ApiToolParamsProperty : int {
    kRows = 0,
    kUrl = 1,
};

// The routines the store calls; like the tab's, reachable for tests.
std::int64_t estimateSize(const ApiToolParams& object, std::span<const int> offsets);
void serialize(const ApiToolParams& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets);
// Throws ObjectDbError when the stored rows are not such a JSON array.
ApiToolParams deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                          std::span<const int> offsets);

}  // namespace api_tool_params_g

// "ApiToolParams", with the properties "rows" and "url".
const objectdb::CollectionSchema<ApiToolParams>& apiToolParamsSchema();

objectdb::Collection<ApiToolParams> apiToolParams(objectdb::Database& db);
