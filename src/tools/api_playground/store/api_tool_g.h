#pragma once

// The "ApiTool" collection as declared to the object store: its schema and
// the routines with which the store turns a record into its stored form and
// back. Only the store calls the routines; they are declared here so that
// tests and the fuzzer can reach them too.

#include <any>
#include <cstdint>
#include <span>
#include <vector>

#include "objectdb/collection_schema.h"
#include "objectdb/database.h"
#include "tools/api_playground/record/api_tool.h"

namespace api_tool_g {

// Property ids (alphabetical by name).
enum ApiToolProperty : int {
    kHashCode = 0,
    kIndex = 1,
    kReqestBody = 2,
    kResponse = 3,
    kTitle = 4,
    kType = 5,
    kUrl = 6,
};

std::int64_t _apiToolEstimateSize(const ApiTool& object, std::span<const int> offsets);
void _apiToolSerialize(const ApiTool& object, objectdb::ObjectWriter& writer,
                       std::span<const int> offsets);
ApiTool _apiToolDeserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                            std::span<const int> offsets);
// int64_t for ids 0 and 1, QString for 2, 3, 4 and 6, RequestType for 5;
// any other id throws ObjectDbError("Unknown property with id N").
std::any _apiToolDeserializeProp(const objectdb::ObjectReader& reader, int propertyId, int offset);
std::int64_t _apiToolGetId(const ApiTool& object);
std::vector<objectdb::ObjectLink> _apiToolGetLinks(const ApiTool& object);
void _apiToolAttach(ApiTool& object, std::int64_t id);

}  // namespace api_tool_g

// The collection's schema: "ApiTool", id -4833635760293948753, version "3.0.5".
const objectdb::CollectionSchema<ApiTool>& apiToolSchema();

// The typed accessor of the "ApiTool" collection of an open store.
objectdb::Collection<ApiTool> apiTools(objectdb::Database& db);
