/*
 * Tests the objectdb UTF-8 codec. Each named byte sequence in the table must decode strictly
 * exactly when it is marked valid, and each decoded text must encode back to the same bytes. A
 * separate test checks that the encoder turns unpaired surrogates in a QString into replacement
 * characters instead of failing.
 */
#include "objectdb/utf8_codec.h"

#include <gtest/gtest.h>

using Bytes = std::vector<std::uint8_t>;

namespace {

// valid says whether decodeUtf8Strict must return a value for these bytes.
struct Utf8Case {
    const char* name;
    Bytes bytes;
    bool valid;
};

class Utf8Decode : public testing::TestWithParam<Utf8Case> {};

// Encoding the decoded text into an empty vector and comparing the result shows that decoding
// dropped and changed nothing, including the leading bytes of the "ByteOrderMark" row.
TEST_P(Utf8Decode, AcceptsOnlyWellFormedSequences) {
    const auto text = objectdb::decodeUtf8Strict(GetParam().bytes);
    EXPECT_EQ(text.has_value(), GetParam().valid);
    if (text) {
        // Well-formed input comes back byte for byte.
        Bytes again;
        objectdb::appendUtf8(*text, again);
        EXPECT_EQ(again, GetParam().bytes);
    }
}

// The valid rows cover the edges of each sequence length. The invalid rows cover overlong forms,
// surrogates, values past the largest, a truncated sequence and bad continuation bytes, as their
// names say.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Decode,
                         testing::Values(Utf8Case{"Empty", {}, true},
                                         Utf8Case{"Ascii", {'a', 'b', 0}, true},
                                         Utf8Case{"TwoByte", {0xC3, 0xBC}, true},
                                         Utf8Case{"ThreeByteLowest", {0xE0, 0xA0, 0x80}, true},
                                         Utf8Case{"ByteOrderMark", {0xEF, 0xBB, 0xBF, 'x'}, true},
                                         Utf8Case{"LastBeforeSurrogates", {0xED, 0x9F, 0xBF}, true},
                                         Utf8Case{"FourByte", {0xF0, 0x9F, 0x98, 0x80}, true},
                                         Utf8Case{"Largest", {0xF4, 0x8F, 0xBF, 0xBF}, true},
                                         Utf8Case{"LoneContinuation", {0x80}, false},
                                         Utf8Case{"OverlongTwo", {0xC1, 0xBF}, false},
                                         Utf8Case{"OverlongThree", {0xE0, 0x9F, 0xBF}, false},
                                         Utf8Case{"OverlongFour", {0xF0, 0x8F, 0xBF, 0xBF}, false},
                                         Utf8Case{"Surrogate", {0xED, 0xA0, 0x80}, false},
                                         Utf8Case{"PastMax", {0xF4, 0x90, 0x80, 0x80}, false},
                                         Utf8Case{"F5", {0xF5, 0x80, 0x80, 0x80}, false},
                                         Utf8Case{"CutThree", {'a', 0xE2, 0x82}, false},
                                         Utf8Case{"BadSecond", {0xE2, 0x28, 0xA1}, false},
                                         Utf8Case{"BadThird", {0xE2, 0x82, 0x28}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each lone surrogate becomes the same three bytes, whether it is a high surrogate followed by an
// ordinary character or a low surrogate standing alone. 'a' and 'b' pass through unchanged.
TEST(Utf8Encode, LoneSurrogatesBecomeReplacementCharacters) {
    QString text = QStringLiteral("a");
    text.append(QChar(0xD83D));  // high surrogate without its pair
    text.append(QChar('b'));
    text.append(QChar(0xDE00));  // low surrogate alone
    Bytes out;
    objectdb::appendUtf8(text, out);
    EXPECT_EQ(out, (Bytes{'a', 0xEF, 0xBF, 0xBD, 'b', 0xEF, 0xBF, 0xBD}));
}

}  // namespace
