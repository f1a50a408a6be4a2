/*
 * Checks the byte form in which ApiTool records are stored and read back through the _apiTool
 * functions, ObjectWriter and ObjectReader. A record starts with a 29-byte fixed part that holds
 * one slot per property in property id order. After it comes a variable part where each text is a
 * 3-byte little-endian length followed by its UTF-8 bytes, and each text slot holds the position
 * of that length. The helpers build one layout from the schema and every test shares its offsets.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "objectdb/object_db_error.h"
#include "objectdb/object_layout.h"
#include "tools/api_playground/store/api_tool_g.h"

using namespace api_tool_g;
using objectdb::ObjectDbError;
using objectdb::ObjectReader;
using objectdb::ObjectWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The stored form uses this value for a missing index and, through _apiToolGetId, for a record
// without an id.
constexpr std::int64_t kMinLong = std::numeric_limits<std::int64_t>::min();

// Built once from the schema and kept for the whole run. The vector holds each property's start
// offset and then the end of the fixed part: {0, 8, 16, 19, 22, 25, 26, 29}.
const std::vector<int>& offsets() {
    static const objectdb::ObjectLayout layout(apiToolSchema().descriptor);
    return layout.offsets();
}

// The last offset is where the fixed part ends, 29 bytes for this schema.
int fixedSize() {
    return offsets().back();
}

// Sizes the writer from the fixed part and the estimate, writes every property, and returns the
// bytes. The round-trip test checks that the result stays within that estimate.
Bytes serialize(const ApiTool& tool) {
    ObjectWriter writer(fixedSize(),
                        static_cast<std::size_t>(_apiToolEstimateSize(tool, offsets())));
    _apiToolSerialize(tool, writer, offsets());
    return writer.bytes();
}

// A fixed size below 29 reads the bytes as an object written under an older, shorter layout. The
// id is supplied by the caller rather than read from the bytes, and defaults to 1.
ApiTool deserialize(const Bytes& bytes, int fixed = fixedSize(), std::int64_t id = 1) {
    return _apiToolDeserialize(id, ObjectReader(bytes, fixed), offsets());
}

// Reads a 3-byte little-endian value, the width of text positions and lengths; for the bytes 1D 00
// 00 it gives 29.
std::uint32_t uint24At(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16);
}

// Writes v in the same 3-byte little-endian form, dropping any bits above 24.
void putUint24(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
    b[at + 2] = (v >> 16) & 0xFF;
}

// Every field differs from its missing default (index 7, method patch), so a read can tell intact
// fields from missing ones.
ApiTool sample() {
    return ApiTool(42, "Title", "https://example.org/a?b=1", 7, "{\"k\": [1, 2]}",
                   RequestType::patch, "{\"ok\":true}");
}

// Property ids follow alphabetical name order from 0 to 6, which is the slot order of the fixed
// part. The method map pairs each name with the ordinal that is written as the method byte.
TEST(ApiToolSchema, DeclaresTheCollection) {
    const objectdb::SchemaDescriptor& s = apiToolSchema().descriptor;
    EXPECT_EQ(s.name, "ApiTool");
    EXPECT_EQ(s.id, -4833635760293948753LL);
    EXPECT_EQ(s.idName, "id");
    EXPECT_EQ(s.version, "3.0.5");
    const char* names[] = {"hashCode", "index", "reqestBody", "response", "title", "type", "url"};
    ASSERT_EQ(s.properties.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.properties[static_cast<std::size_t>(i)].id, i);
        EXPECT_EQ(s.properties[static_cast<std::size_t>(i)].name, names[i]);
    }
    const auto& typeMap = s.properties[kType].enumMap;
    // Appended only: the first four keep the bytes that store files hold.
    ASSERT_EQ(typeMap.size(), 7u);
    const char* methods[] = {"get", "post", "patch", "delete", "put", "head", "options"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(typeMap[static_cast<std::size_t>(i)].first, methods[i]);
        EXPECT_EQ(typeMap[static_cast<std::size_t>(i)].second, i);
    }
}

TEST(ApiToolSchema, LayoutPlacesSlotsInIdOrder) {
    // 8 + 8 bytes of integers, three 3-byte text slots, the method byte, the url slot.
    EXPECT_EQ(offsets(), (std::vector<int>{0, 8, 16, 19, 22, 25, 26, 29}));
}

// Traces a new tab with id 5 byte by byte. The hash code is at 0 and the index at 8, then come
// three text slots, the method byte at 25 and the url slot at 26, with texts following byte 29 in
// slot order.
TEST(ApiToolStoredForm, NewTabBytes) {
    ApiTool tab = ApiTool::newTab();
    tab.setId(5);
    const Bytes b = serialize(tab);

    // Variable part from byte 29: body (length 0), "response", "New", "url",
    // each a 3-byte length followed by its UTF-8 bytes.
    ASSERT_EQ(b.size(), 29u + 3 + (3 + 8) + (3 + 3) + (3 + 3));
    // Rebuilds the 8-byte hash code from its little-endian bytes.
    std::uint64_t hash = 0;
    for (int i = 0; i < 8; ++i) {
        hash |= std::uint64_t{b[static_cast<std::size_t>(i)]} << (8 * i);
    }
    EXPECT_EQ(hash, static_cast<std::uint64_t>(tab.hashCode()));
    EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 16), Bytes(8, 0));  // index 0
    EXPECT_EQ(uint24At(b, 16), 29u);                               // empty body: a position, not 0
    EXPECT_EQ(uint24At(b, 29), 0u);
    // The response text starts at 32, just past the empty body's 3-byte length at 29.
    EXPECT_EQ(uint24At(b, 19), 32u);
    EXPECT_EQ(uint24At(b, 32), 8u);
    EXPECT_EQ(std::string(b.begin() + 35, b.begin() + 43), "response");
    // The title follows the response: 35 + 8 = 43.
    EXPECT_EQ(uint24At(b, 22), 43u);
    EXPECT_EQ(std::string(b.begin() + 46, b.begin() + 49), "New");
    EXPECT_EQ(b[25], 0);  // get
    // The url follows the title: 46 + 3 = 49, so the object ends at 52 + 3 = 55.
    EXPECT_EQ(uint24At(b, 26), 49u);
    EXPECT_EQ(std::string(b.begin() + 52, b.begin() + 55), "url");

    const ApiTool back = deserialize(b, fixedSize(), 5);
    EXPECT_EQ(back, tab);
    EXPECT_EQ(back.reqestBody(), "");
}

// -2 is written as its 64-bit two's complement, lowest byte first: FE, then seven FF.
TEST(ApiToolStoredForm, IndexIsLittleEndianTwosComplement) {
    const Bytes b = serialize(ApiTool(1, "", "", -2, "", RequestType::get, ""));
    EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 16),
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

class ApiToolRoundTrip : public testing::TestWithParam<QString> {};

// Each text parameter fills all four text fields, the url with a suffix, paired with every method.
// kMinLong + 1 is the lowest index that does not collide with the missing marker.
TEST_P(ApiToolRoundTrip, EveryTextAndMethodComesBack) {
    for (RequestType type : kRequestTypes) {
        const ApiTool tool(77, GetParam(), GetParam() + "u", kMinLong + 1, GetParam(), type,
                           GetParam());
        const Bytes b = serialize(tool);
        EXPECT_LE(b.size(), static_cast<std::size_t>(_apiToolEstimateSize(tool, offsets())));
        EXPECT_EQ(deserialize(b, fixedSize(), 77), tool);
    }
}

// Covers a null string, multi-byte UTF-8, a four-byte character, a leading byte-order mark that
// must survive, an embedded NUL, and 5000 three-byte characters (15000 bytes).
INSTANTIATE_TEST_SUITE_P(
    Texts, ApiToolRoundTrip,
    testing::Values(QString(), QStringLiteral("GET"), QString::fromUtf8("Grüße €"),
                    QString::fromUtf8("\xF0\x9F\x98\x80 emoji"),  // a surrogate pair in UTF-16
                    QString::fromUtf8("\xEF\xBB\xBF"
                                      "starts with a byte-order mark"),
                    QString(QChar(0)) + "nul inside", QString(5000, QChar(0x4E2D))));

// Each property whose slot does not lie wholly inside the shortened fixed part reads as its
// default.
TEST(ApiToolStoredForm, OlderLayoutReadsMissingPropertiesAsDefaults) {
    const ApiTool tool = sample();
    const Bytes b = serialize(tool);

    // Fixed part ending before "url": everything but url is there.
    ApiTool noUrl = deserialize(b, offsets()[kUrl]);
    EXPECT_EQ(noUrl.url(), "");
    EXPECT_EQ(noUrl.title(), "Title");
    EXPECT_EQ(noUrl.type(), RequestType::patch);
    EXPECT_EQ(noUrl.reqestBody(), tool.reqestBody());

    // Ending before "type": the method falls back to get.
    EXPECT_EQ(deserialize(b, offsets()[kType]).type(), RequestType::get);

    // Ending inside the index slot: the index is missing, not partly read.
    const ApiTool tiny = deserialize(b, offsets()[kIndex] + 4);
    // The slot 8..16 ends past 12, so the index takes kMinLong rather than four bytes of 7.
    EXPECT_EQ(tiny.index(), kMinLong);
    EXPECT_EQ(tiny.title(), "");
    EXPECT_EQ(tiny.id(), 1);

    // An empty object reads as all defaults.
    const ApiTool empty = deserialize(Bytes{}, 0);
    // The defaults are empty texts, method get and index kMinLong; id 1 is the one deserialize
    // passes.
    EXPECT_EQ(empty, ApiTool(1, "", "", kMinLong, "", RequestType::get, ""));
}

// The map holds ordinals 0 to 6, so 7 is the first byte past it. Both the whole-record read and
// the single-property read fall back to get.
TEST(ApiToolStoredForm, MethodByteOutsideTheMapReadsAsGet) {
    for (std::uint8_t byte : {std::uint8_t{7}, std::uint8_t{8}, std::uint8_t{255}}) {
        Bytes b = serialize(sample());
        b[static_cast<std::size_t>(offsets()[kType])] = byte;
        EXPECT_EQ(deserialize(b).type(), RequestType::get) << int(byte);
        EXPECT_EQ(std::any_cast<RequestType>(_apiToolDeserializeProp(ObjectReader(b, fixedSize()),
                                                                     kType, offsets()[kType])),
                  RequestType::get);
    }
}

TEST(ApiToolStoredForm, SinglePropertiesAndUnknownIds) {
    const ApiTool tool = sample();
    const Bytes b = serialize(tool);
    const ObjectReader r(b, fixedSize());
    // Reads one property by id and slot offset and returns it in a std::any: int64 for the two
    // integers, QString for texts, RequestType for the method.
    const auto prop = [&](int id) { return _apiToolDeserializeProp(r, id, offsets()[id]); };

    EXPECT_EQ(std::any_cast<std::int64_t>(prop(kHashCode)),
              static_cast<std::int64_t>(tool.hashCode()));
    EXPECT_EQ(std::any_cast<std::int64_t>(prop(kIndex)), 7);
    EXPECT_EQ(std::any_cast<QString>(prop(kReqestBody)), tool.reqestBody());
    EXPECT_EQ(std::any_cast<QString>(prop(kResponse)), tool.response());
    EXPECT_EQ(std::any_cast<QString>(prop(kTitle)), "Title");
    EXPECT_EQ(std::any_cast<RequestType>(prop(kType)), RequestType::patch);
    EXPECT_EQ(std::any_cast<QString>(prop(kUrl)), tool.url());

    // Missing in an older object.
    const ObjectReader old(b, offsets()[kReqestBody]);
    // With the fixed part ending at 16, the whole index slot 8..16 is present and reads 7, while
    // the title slot at 22 lies outside and reads empty.
    EXPECT_EQ(std::any_cast<std::int64_t>(_apiToolDeserializeProp(old, kIndex, offsets()[kIndex])),
              7);
    EXPECT_EQ(std::any_cast<QString>(_apiToolDeserializeProp(old, kTitle, offsets()[kTitle])), "");

    // 7 is one past the last id. Each id must throw ObjectDbError naming it, and reaching the next
    // line counts as a failure.
    for (int id : {7, -1, 1000}) {
        try {
            _apiToolDeserializeProp(r, id, 0);
            ADD_FAILURE() << "no error for id " << id;
        } catch (const ObjectDbError& e) {
            EXPECT_EQ(std::string(e.what()), "Unknown property with id " + std::to_string(id));
        }
    }
}

// A new tab without an id reports kMinLong. After _apiToolAttach stores 31, both the record and
// _apiToolGetId give 31, and the record has no links.
TEST(ApiToolStoredForm, IdMarkerAttachAndLinks) {
    ApiTool tab = ApiTool::newTab();
    EXPECT_EQ(_apiToolGetId(tab), kMinLong);
    _apiToolAttach(tab, 31);
    EXPECT_EQ(tab.id(), 31);
    EXPECT_EQ(_apiToolGetId(tab), 31);
    EXPECT_TRUE(_apiToolGetLinks(tab).empty());
}

// A text slot pointing anywhere outside the object reads as missing, never
// out of bounds (run under ASan in the sanitizer build).
struct HostileSlot {
    // Case name, also used as the generated test name.
    const char* name;
    std::uint32_t position;  // relative to the buffer's size when `fromEnd`
    // When true, position counts back from the buffer's end, so 0 means just past the last byte.
    bool fromEnd;
    std::int64_t lengthOverride;  // -1: keep
};

class ApiToolHostileText : public testing::TestWithParam<HostileSlot> {};

// Damages the title slot at 22 in one of two ways. Either the slot is pointed at a new position,
// or, when lengthOverride is set, the slot stays and the length at its target is overwritten.
TEST_P(ApiToolHostileText, ReadsAsEmpty) {
    Bytes b = serialize(sample());
    const auto slot = static_cast<std::size_t>(offsets()[kTitle]);
    const HostileSlot& h = GetParam();
    // With fromEnd, 0 gives the buffer size, a length field wholly outside; 2 gives size - 2, a
    // length field missing its last byte.
    const std::uint32_t position =
        h.fromEnd ? static_cast<std::uint32_t>(b.size()) - h.position : h.position;
    if (h.lengthOverride >= 0) {
        putUint24(b, uint24At(b, slot), static_cast<std::uint32_t>(h.lengthOverride));
    } else {
        putUint24(b, slot, position);
    }
    const ApiTool back = deserialize(b);
    EXPECT_EQ(back.title(), "");
    EXPECT_EQ(back.reqestBody(), sample().reqestBody());  // the other texts are unharmed
    EXPECT_EQ(back.url(), sample().url());
}

// PositionZero lands inside the fixed part and PositionFarOut at the 24-bit maximum. The two
// length cases keep the slot but claim 1000 or 0xFFFFFF bytes, more than remain.
INSTANTIATE_TEST_SUITE_P(Slots, ApiToolHostileText,
                         testing::Values(HostileSlot{"PositionZero", 0, false, -1},
                                         HostileSlot{"PositionAtEnd", 0, true, -1},
                                         HostileSlot{"LengthFieldCut", 2, true, -1},
                                         HostileSlot{"PositionFarOut", 0xFFFFFF, false, -1},
                                         HostileSlot{"LengthPastEnd", 0, false, 1000},
                                         HostileSlot{"LengthMax", 0, false, 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts the sample at every length from 0 to full size while the reader still claims a 29-byte
// fixed part, so slots and texts lie partly or wholly past the end.
TEST(ApiToolStoredForm, EveryTruncationReadsSafely) {
    const ApiTool tool = sample();
    const Bytes full = serialize(tool);
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        // The store keeps the fixed size apart; a cut object still claims 29.
        const ApiTool back = deserialize(cut, fixedSize(), 42);
        // Each field is either intact or its missing default, never garbage.
        EXPECT_TRUE(back.title() == tool.title() || back.title().isEmpty()) << n;
        EXPECT_TRUE(back.url() == tool.url() || back.url().isEmpty()) << n;
        EXPECT_TRUE(back.reqestBody() == tool.reqestBody() || back.reqestBody().isEmpty()) << n;
        EXPECT_TRUE(back.response() == tool.response() || back.response().isEmpty()) << n;
        EXPECT_TRUE(back.index() == 7 || back.index() == kMinLong) << n;
        EXPECT_TRUE(back.type() == RequestType::patch || back.type() == RequestType::get) << n;
    }
    // Only the uncut bytes must give back the whole record.
    EXPECT_EQ(deserialize(full, fixedSize(), 42), tool);
}

class ApiToolMalformedUtf8 : public testing::TestWithParam<Bytes> {};

// A slot pointing outside the object reads as empty, but bad UTF-8 inside it throws ObjectDbError,
// from both the record read and the single-property read.
TEST_P(ApiToolMalformedUtf8, IsRefused) {
    // Build an object whose title holds the given bytes.
    Bytes b = serialize(ApiTool(1, QString(static_cast<qsizetype>(GetParam().size()), 'x'), "", 0,
                                "", RequestType::get, ""));
    // The text starts 3 bytes after the position held in the title slot, past its length field.
    const std::size_t at = uint24At(b, static_cast<std::size_t>(offsets()[kTitle])) + 3;
    std::copy(GetParam().begin(), GetParam().end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_THROW(deserialize(b), ObjectDbError);
    EXPECT_THROW(_apiToolDeserializeProp(ObjectReader(b, fixedSize()), kTitle, offsets()[kTitle]),
                 ObjectDbError);
}

// The last two cases start with F5 and FF, bytes that never occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(Sequences, ApiToolMalformedUtf8,
                         testing::Values(Bytes{0x80},                    // lone continuation
                                         Bytes{'a', 0xC3},               // cut two-byte form
                                         Bytes{0xC0, 0x80},              // overlong NUL
                                         Bytes{0xE0, 0x80, 0xAF},        // overlong '/'
                                         Bytes{0xED, 0xA0, 0x80},        // surrogate
                                         Bytes{0xF4, 0x90, 0x80, 0x80},  // past U+10FFFF
                                         Bytes{0xF5, 0x80, 0x80, 0x80}, Bytes{0xFF}));

TEST(ApiToolStoredForm, TextsThatDoNotFit24BitsAreRefused) {
    // 6 Mi characters of three UTF-8 bytes each: 18 MiB, past the 24-bit length.
    const ApiTool huge(1, "New", "url", 0, QString(6 * 1024 * 1024, QChar(0x20AC)),
                       RequestType::get, "response");
    // 18,874,368 bytes exceed 0xFFFFFF (16,777,215), so serializing must throw ObjectDbError.
    EXPECT_THROW(serialize(huge), ObjectDbError);
}

}  // namespace
