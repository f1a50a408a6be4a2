/*
 * Converts ApiTool records to and from the store's stored form for the "ApiTool" collection. Each
 * routine receives the property offsets from the store. The three whole-object routines first
 * check how many there are, then estimate, write or read the seven properties, using kMissingLong
 * for a missing number and get for a missing or unknown type. deserializeProp reads a single
 * property by id, and the schema at the end binds every routine to the collection.
 */
#include "tools/api_playground/store/api_tool_g.h"

#include <limits>
#include <string>

#include "objectdb/object_db_error.h"

namespace api_tool_g {

namespace {

// Given for an absent index or hash code, so such a record reads back with the lowest int64 value.
constexpr std::int64_t kMissingLong = std::numeric_limits<std::int64_t>::min();

// Offsets come from the store and are trusted; only their count is checked,
// so that a wrong schema fails loudly instead of reading past the list.
void requireOffsets(std::span<const int> offsets) {
    if (offsets.size() < 8) {
        throw objectdb::ObjectDbError("the ApiTool routines need 7 offsets and the fixed size");
    }
}

std::int64_t utf16Estimate(const QString& text) {
    // Each UTF-16 unit takes at most 3 bytes as UTF-8, plus 3 spare; "abc" gives 12.
    return 3 + 3 * static_cast<std::int64_t>(text.size());
}

QString readText(const objectdb::ObjectReader& reader, int offset) {
    return reader.readString(offset).value_or(QString());
}

RequestType readType(const objectdb::ObjectReader& reader, int offset) {
    const std::optional<std::uint8_t> ordinal = reader.readByte(offset);
    // An absent byte, or an ordinal at or past the end of kRequestTypes, reads as get instead of
    // throwing.
    if (!ordinal || *ordinal >= kRequestTypes.size()) {
        return RequestType::get;
    }
    return kRequestTypes[*ordinal];
}

}  // namespace

std::int64_t _apiToolEstimateSize(const ApiTool& object, std::span<const int> offsets) {
    requireOffsets(offsets);
    // The last entry of offsets is the base; only the four strings add to it.
    return offsets.back() + utf16Estimate(object.reqestBody()) + utf16Estimate(object.response()) +
           utf16Estimate(object.title()) + utf16Estimate(object.url());
}

void _apiToolSerialize(const ApiTool& object, objectdb::ObjectWriter& writer,
                       std::span<const int> offsets) {
    requireOffsets(offsets);
    // The hash code is stored as a signed 64-bit value whatever its own type.
    writer.writeLong(offsets[kHashCode], static_cast<std::int64_t>(object.hashCode()));
    writer.writeLong(offsets[kIndex], object.index());
    writer.writeString(offsets[kReqestBody], object.reqestBody());
    writer.writeString(offsets[kResponse], object.response());
    writer.writeString(offsets[kTitle], object.title());
    // The enum's numeric value is written, while readType indexes kRequestTypes, so the enum, that
    // array and the schema's name table below must keep one order.
    writer.writeByte(offsets[kType], static_cast<std::uint8_t>(object.type()));
    writer.writeString(offsets[kUrl], object.url());
}

ApiTool _apiToolDeserialize(std::int64_t id, const objectdb::ObjectReader& reader,
                            std::span<const int> offsets) {
    requireOffsets(offsets);
    // The constructor takes title, url, index, body, type and response in that order, not in
    // property-id order.
    return ApiTool(id, readText(reader, offsets[kTitle]), readText(reader, offsets[kUrl]),
                   reader.readLong(offsets[kIndex]).value_or(kMissingLong),
                   readText(reader, offsets[kReqestBody]), readType(reader, offsets[kType]),
                   readText(reader, offsets[kResponse]));
}

std::any _apiToolDeserializeProp(const objectdb::ObjectReader& reader, int propertyId, int offset) {
    switch (propertyId) {
        case kHashCode:
        case kIndex:
            // Both long properties come back as int64_t, kMissingLong when absent.
            return reader.readLong(offset).value_or(kMissingLong);
        case kReqestBody:
        case kResponse:
        case kTitle:
        case kUrl:
            return readText(reader, offset);
        case kType:
            return readType(reader, offset);
        default:
            throw objectdb::ObjectDbError("Unknown property with id " + std::to_string(propertyId));
    }
}

std::int64_t _apiToolGetId(const ApiTool& object) {
    // A record without an id reports kAutoIncrement; _apiToolAttach writes the id the store gives
    // it back with setId.
    return object.id().value_or(objectdb::kAutoIncrement);
}

std::vector<objectdb::ObjectLink> _apiToolGetLinks(const ApiTool&) {
    return {};
}

void _apiToolAttach(ApiTool& object, std::int64_t id) {
    object.setId(id);
}

}  // namespace api_tool_g

const objectdb::CollectionSchema<ApiTool>& apiToolSchema() {
    using objectdb::PropertyType;
    // Built once on first call; each property's id must equal its enum value, and the type's name
    // table gives the ordinals 0 to 6 that the byte holds.
    static const objectdb::CollectionSchema<ApiTool> schema{
        objectdb::SchemaDescriptor{
            QStringLiteral("ApiTool"),
            -4833635760293948753LL,
            QStringLiteral("id"),
            QStringLiteral("3.0.5"),
            {
                {api_tool_g::kHashCode, QStringLiteral("hashCode"), PropertyType::long_, {}},
                {api_tool_g::kIndex, QStringLiteral("index"), PropertyType::long_, {}},
                {api_tool_g::kReqestBody, QStringLiteral("reqestBody"), PropertyType::string, {}},
                {api_tool_g::kResponse, QStringLiteral("response"), PropertyType::string, {}},
                {api_tool_g::kTitle, QStringLiteral("title"), PropertyType::string, {}},
                {api_tool_g::kType,
                 QStringLiteral("type"),
                 PropertyType::byte_,
                 {{QStringLiteral("get"), 0},
                  {QStringLiteral("post"), 1},
                  {QStringLiteral("patch"), 2},
                  {QStringLiteral("delete"), 3},
                  {QStringLiteral("put"), 4},
                  {QStringLiteral("head"), 5},
                  {QStringLiteral("options"), 6}}},
                {api_tool_g::kUrl, QStringLiteral("url"), PropertyType::string, {}},
            },
        },
        &api_tool_g::_apiToolEstimateSize,
        &api_tool_g::_apiToolSerialize,
        &api_tool_g::_apiToolDeserialize,
        &api_tool_g::_apiToolDeserializeProp,
        &api_tool_g::_apiToolGetId,
        &api_tool_g::_apiToolGetLinks,
        &api_tool_g::_apiToolAttach,
    };
    return schema;
}

objectdb::Collection<ApiTool> apiTools(objectdb::Database& db) {
    return db.collection(apiToolSchema());
}
