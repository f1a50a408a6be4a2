/*
 * Checks ObjectReader::checkForm against objects made by ObjectWriter for a five-property layout.
 * Each parameterized case alters the sample bytes or the fixed size and states whether the result
 * must still pass. Texts follow the fixed part. Each text is reached through a 3-byte
 * little-endian position in its slot and begins with a 3-byte length, which the helpers read and
 * patch directly. Further tests refuse every truncation of the sample, and check that a layout's
 * text description reads back to the same layout while altered descriptions are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "objectdb/object_db_error.h"
#include "objectdb/object_layout.h"
#include "objectdb/object_reader.h"
#include "objectdb/object_writer.h"

using objectdb::ObjectDbError;
using objectdb::ObjectLayout;
using objectdb::ObjectReader;
using objectdb::PropertyType;
using Bytes = std::vector<std::uint8_t>;

namespace {

// count (long) at 0, body at 8, title at 11, kind (byte) at 14, url at 15;
// 18 bytes of fixed part.
const ObjectLayout& layout() {
    static const ObjectLayout l(
        objectdb::SchemaDescriptor{QStringLiteral("Form"),
                                   1,
                                   QStringLiteral("id"),
                                   QStringLiteral("1"),
                                   {{0, QStringLiteral("count"), PropertyType::long_, {}},
                                    {1, QStringLiteral("body"), PropertyType::string, {}},
                                    {2, QStringLiteral("title"), PropertyType::string, {}},
                                    {3, QStringLiteral("kind"), PropertyType::byte_, {}},
                                    {4, QStringLiteral("url"), PropertyType::string, {}}}});
    return l;
}

constexpr int kBody = 8;
constexpr int kTitle = 11;
constexpr int kUrl = 15;
constexpr int kFixed = 18;

// Written as a serializer would, texts in a different order than their slots.
Bytes sample() {
    objectdb::ObjectWriter w(kFixed, 64);
    w.writeLong(0, 7);
    w.writeString(kUrl, u"https://example.org");
    w.writeString(kBody, u"{\"k\": \"v\"}");
    w.writeByte(14, 2);
    // The non-ASCII title takes more UTF-8 bytes than characters, and being written last it
    // becomes the last text in the bytes.
    w.writeString(kTitle, u"Grüße");
    return w.bytes();
}

// Reads the 3-byte little-endian position held in a slot; for kBody that is bytes 8, 9 and 10.
std::size_t positionOf(const Bytes& b, int slot) {
    const auto at = static_cast<std::size_t>(slot);
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16);
}

void putUint24(Bytes& b, std::size_t at, std::size_t value) {
    b[at] = static_cast<std::uint8_t>(value);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
    b[at + 2] = static_cast<std::uint8_t>(value >> 16);
}

// Only ObjectDbError counts as refusal; any other exception escapes and fails the test.
bool wellFormed(const Bytes& bytes, int fixedSize) {
    try {
        ObjectReader(bytes, fixedSize).checkForm(layout());
        return true;
    } catch (const ObjectDbError&) {
        return false;
    }
}

struct Form {
    const char* name;
    std::function<void(Bytes& bytes, int& fixedSize)> change;
    bool wellFormed;
};

class ObjectForm : public testing::TestWithParam<Form> {};

TEST_P(ObjectForm, IsCheckedAgainstWhatTheWriterMakes) {
    Bytes bytes = sample();
    int fixedSize = kFixed;
    GetParam().change(bytes, fixedSize);
    EXPECT_EQ(wellFormed(bytes, fixedSize), GetParam().wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectForm,
    testing::Values(
        Form{"AsWritten", [](Bytes&, int&) {}, true},
        Form{"EmptyText",
             [](Bytes& b, int&) {
                 // An empty text still gets a slot and a length, and the object must pass.
                 objectdb::ObjectWriter w(kFixed, 0);
                 w.writeString(kBody, u"");
                 b = w.bytes();
             },
             true},
        Form{"NoTextWritten", [](Bytes& b, int&) { b = objectdb::ObjectWriter(kFixed, 0).bytes(); },
             true},
        // Written before "kind" and "url" existed: the url is not there.
        Form{"OlderLayout",
             [](Bytes& b, int& fixed) {
                 // A fixed part of 14 bytes ends after the title slot at 11 to 13, so kind and url
                 // are absent.
                 objectdb::ObjectWriter w(14, 0);
                 w.writeString(kTitle, u"title");
                 w.writeString(kBody, u"body");
                 b = w.bytes();
                 fixed = 14;
             },
             true},
        Form{"CutByOneByte", [](Bytes& b, int&) { b.pop_back(); }, false},
        Form{"CutIntoTheFixedPart", [](Bytes& b, int&) { b.resize(kFixed - 2); }, false},
        Form{"ByteAppended", [](Bytes& b, int&) { b.push_back('x'); }, false},
        // What a page read as zeros makes of the texts behind the body.
        Form{"TailZeroed",
             [](Bytes& b, int&) {
                 // Zeroing from the body's position to the end wipes the body and the title
                 // written after it, lengths included.
                 std::fill(b.begin() + static_cast<std::ptrdiff_t>(positionOf(b, kBody)), b.end(),
                           0);
             },
             false},
        Form{"LengthZeroed", [](Bytes& b, int&) { putUint24(b, positionOf(b, kTitle), 0); }, false},
        Form{"LengthOneTooLong",
             [](Bytes& b, int&) {
                 // The text starts 3 bytes after its position, past its length field.
                 const std::size_t at = positionOf(b, kTitle);  // the last text
                 // The real length is size - at - 3; one more claims a byte past the end of the
                 // object.
                 putUint24(b, at, b.size() - at - 3 + 1);
             },
             false},
        Form{"TwoSlotsOneText", [](Bytes& b, int&) { putUint24(b, kTitle, positionOf(b, kBody)); },
             false},
        Form{"SlotIntoTheFixedPart", [](Bytes& b, int&) { putUint24(b, kUrl, 3); }, false},
        Form{"SlotPastTheEnd", [](Bytes& b, int&) { putUint24(b, kUrl, b.size()); }, false},
        Form{"FixedSizeOffTheSlots", [](Bytes&, int& fixed) { fixed = 16; }, false},
        Form{"FixedSizePastTheObject",
             [](Bytes& b, int& fixed) { fixed = static_cast<int>(b.size()) + 1; }, false},
        Form{"MalformedUtf8", [](Bytes& b, int&) { b[positionOf(b, kTitle) + 3] = 0xFF; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectFormTest, EveryCutOfAnObjectIsRefused) {
    const Bytes full = sample();
    // Every prefix fails, from the empty one up to one byte short of the full object.
    for (std::size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(
            wellFormed(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)), kFixed))
            << n << " of " << full.size() << " bytes";
    }
}

TEST(ObjectLayoutDescription, ReadsBackTheLayoutItDescribes) {
    const std::optional<ObjectLayout> back = ObjectLayout::fromDescription(layout().description());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->description(), layout().description());
    EXPECT_EQ(back->offsets(), layout().offsets());
    EXPECT_EQ(back->types(), layout().types());
    // An empty description is a valid layout with no properties.
    EXPECT_TRUE(ObjectLayout::fromDescription(QString()).has_value());  // no properties
}

TEST(ObjectLayoutDescription, RefusesWhatNoLayoutDescribes) {
    const QString valid = layout().description();
    for (const QString& text :
         {QString(valid).replace(QStringLiteral("long@0"), QStringLiteral("long@1")),
          QString(valid).replace(QStringLiteral("string"), QStringLiteral("text")),
          QString(valid).replace(QStringLiteral("1:body"), QStringLiteral("5:body")),
          valid + QStringLiteral(";5:extra"), valid.left(valid.size() - 1),
          QStringLiteral("garbage")}) {
        // The variants change one offset, a type name or a property id, add a property, drop the
        // last character, or replace the whole text.
        EXPECT_FALSE(ObjectLayout::fromDescription(text).has_value()) << text.toStdString();
    }
}

}  // namespace
