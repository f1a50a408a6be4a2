#pragma once

// The header rows of one request tab, kept in the store's "ApiToolHeader"
// collection beside the tabs: one object per tab, stored under the tab's id,
// so that the tab's own record and stored form stay as they are. The rows
// are one text property holding a JSON array of {"name", "value",
// "enabled"} objects in row order.

#include <cstdint>

#include "objectdb/collection_schema.h"
#include "objectdb/database.h"
#include "tools/api_playground/record/request_header.h"

struct ApiToolHeaders {
    std::int64_t tabId = 0;
    RequestHeaders rows;

    bool operator==(const ApiToolHeaders&) const = default;
};

namespace api_tool_headers_g {

enum ApiToolHeadersProperty : int {
    kRows = 0,
};

// The routines the store calls; like the tab's, reachable for tests.
std::int64_t estimateSize(const ApiToolHeaders& object, std::span<const int> offsets);
void serialize(const ApiToolHeaders& object, objectdb::ObjectWriter& writer,
               std::span<const int> offsets);
// Throws ObjectDbError when the stored rows are not such a JSON array.
ApiToolHeaders deserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                           std::span<const int> offsets);

}  // namespace api_tool_headers_g

// "ApiToolHeader", with the one property "rows".
const objectdb::CollectionSchema<ApiToolHeaders>& apiToolHeadersSchema();

objectdb::Collection<ApiToolHeaders> apiToolHeaders(objectdb::Database& db);
