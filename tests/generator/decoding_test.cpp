// Decoding of the JSON sample: exactly RFC 8259, with a message that names the position.

#include <gtest/gtest.h>

#include "generator_test_support.h"

namespace generator::test {
namespace {

// Each case pairs malformed input with the "line L, column C" fragment its message must contain.
// Cases ending in "column" fix only the line, so the column inside a string is left open. The
// explicit-length std::string constructors keep embedded NUL bytes that a C string would cut off.
struct InvalidCase {
    const char* name;
    std::string json;
    const char* position;  // expected in the message
};

class InvalidJsonTest : public testing::TestWithParam<InvalidCase> {};

// Refusal must leave both text and raw empty and write nothing to the console. Everything goes to
// the error stream instead.
TEST_P(InvalidJsonTest, ReturnsEmptyTextAndReportsWhere) {
    const Generation g = generateRaw(GetParam().json);
    EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::InvalidJson);
    EXPECT_EQ(g.result.text, "");
    EXPECT_EQ(g.result.raw, "");
    EXPECT_TRUE(g.console.empty());
    // rfind at position 0 is a prefix test: the error stream must start with this fixed head line.
    const std::string head = "json資料格式化錯誤\n";
    ASSERT_EQ(g.errors.rfind(head, 0), 0u) << g.errors;
    EXPECT_EQ(g.errors.back(), '\n');
    // The error stream is exactly the head, the message and one newline. So the message carries no
    // newline of its own, and nothing else is written there.
    EXPECT_EQ(g.errors, head + g.result.message + "\n");
    EXPECT_NE(g.result.message.find(GetParam().position), std::string::npos) << g.result.message;
}

INSTANTIATE_TEST_SUITE_P(
    Rfc8259, InvalidJsonTest,
    testing::Values(InvalidCase{"Empty", "", "line 1, column 1"},
                    InvalidCase{"OnlyBlanks", "  \n ", "line 2, column 2"},
                    InvalidCase{"Unclosed", "{", "line 1, column 2"},
                    InvalidCase{"TrailingCommaInList", "[1,]", "line 1, column 4"},
                    InvalidCase{"TrailingCommaInObject", "{\n  \"a\": 1,\n}", "line 3, column 1"},
                    InvalidCase{"Comment", "// c\n{}", "line 1, column 1"},
                    InvalidCase{"BlockComment", "{} /* c */", "line 1, column 4"},
                    InvalidCase{"NaN", "[NaN]", "line 1, column 2"},
                    InvalidCase{"Infinity", "[-Infinity]", "line 1, column 3"},
                    // Whole documents one after another are several samples; a broken one
                    // is still refused where it breaks.
                    InvalidCase{"BrokenSecondSample", "{} {", "line 1, column 5"},
                    InvalidCase{"TrailingGarbage", "[1] x", "line 1, column 5"},
                    InvalidCase{"NulAfterValue", std::string("{}\0", 3), "line 1, column 3"},
                    InvalidCase{"NulInsideString", std::string("[\"a\0b\"]", 7), "line 1, column"},
                    InvalidCase{"ByteOrderMark", "\xEF\xBB\xBF{}", "line 1, column 1"},
                    InvalidCase{"InvalidUtf8InString", "[\"\xFF\"]", "line 1, column"},
                    InvalidCase{"OverlongUtf8", "[\"\xC0\xAF\"]", "line 1, column"},
                    InvalidCase{"SingleQuotes", "{'a':1}", "line 1, column 2"},
                    InvalidCase{"UnquotedKey", "{a:1}", "line 1, column 2"},
                    InvalidCase{"LeadingZero", "[01]", "line 1, column 3"},
                    InvalidCase{"RawControlCharacterInString", "[\"a\tb\"]", "line 1, column"},
                    InvalidCase{"PlusSign", "[+1]", "line 1, column 2"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

TEST(DecodingTest, AcceptsWhitespaceAroundTheValueAndAnyScalarDocument) {
    for (const char* json : {" \t\r\n{} \n", "0", "-1.5e3", "\"\\u00e9\\ud83d\\ude00\"", "null",
                             "[\"日本語\"]", "[\"\\uD800\"]", "{\"\\udc00\":1}"}) {
        const Generation g = generateRaw(json);
        EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::Ok) << json;
        EXPECT_EQ(g.errors, "") << json;
    }
}

TEST(DecodingTest, DeepNestingIsRefusedPastTheLimitWithoutCrashing) {
    // The messages checked below tie this limit to 1000: the bracket at column 1001 is the one
    // refused.
    const std::size_t limit = JsonDecoder::kMaxNesting;
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    const Generation atLimit = generateRaw(nested(limit));
    EXPECT_EQ(atLimit.result.status, DartCodeGenerator::Result::Status::Ok);
    // A document exactly at the limit still generates, under the default root class name Root.
    EXPECT_NE(atLimit.result.raw.find("class Root {"), std::string::npos);

    const Generation beyond = generateRaw(nested(limit + 1));
    EXPECT_EQ(beyond.result.status, DartCodeGenerator::Result::Status::InvalidJson);
    EXPECT_NE(beyond.errors.find("Nesting deeper than 1000 levels"), std::string::npos);
    EXPECT_NE(beyond.errors.find("column 1001"), std::string::npos) << beyond.errors;

    // Far beyond any stack: an unclosed million-level document.
    const Generation huge = generateRaw(std::string(1000000, '['));
    EXPECT_EQ(huge.result.status, DartCodeGenerator::Result::Status::InvalidJson);

    // Objects count toward the same limit as lists: limit + 5 levels of {"a": must be refused as
    // well.
    std::string objects;
    for (std::size_t i = 0; i < limit + 5; ++i) {
        objects += "{\"a\":";
    }
    EXPECT_EQ(generateRaw(objects + "1" + std::string(limit + 5, '}')).result.status,
              DartCodeGenerator::Result::Status::InvalidJson);
}

TEST(DecodingTest, NestedObjectsAtTheLimitGenerateEveryClass) {
    std::string json;
    const std::size_t depth = JsonDecoder::kMaxNesting;
    for (std::size_t i = 0; i < depth; ++i) {
        json += "{\"a\":";
    }
    json += "1" + std::string(depth, '}');
    const Generation g = generateRaw(json);
    ASSERT_EQ(g.result.status, DartCodeGenerator::Result::Status::Ok);
    // Each object level gives one class, so there are as many "class " occurrences as levels. The
    // field name "a" cannot add a stray match.
    std::size_t classes = 0;
    for (std::size_t at = g.result.raw.find("class "); at != std::string::npos;
         at = g.result.raw.find("class ", at + 1)) {
        ++classes;
    }
    EXPECT_EQ(classes, depth);
}

}  // namespace
}  // namespace generator::test

namespace generator::test {
namespace {

TEST(DecodingTest, NumbersKeepTheirValueAsDartWouldPrintIt) {
    // Worked values: -1e-400 underflows to -0.0 with its sign kept, and 0e62 is a double because
    // of its exponent. 123456789012345678901234 exceeds the integer range and prints as
    // 1.2345678901234569e+23. -9223372036854775809, one below the 64-bit minimum, becomes a
    // double.
    const NodePtr root = summarized(R"({"a":0.1,"c":-1e-400,"d":0e62,"e":123456789012345678901234,)"
                                    R"("f":-9223372036854775809,"g":12})");
    const std::string text = root->structString();
    for (const char* expected :
         {"double(a) 0.1", "double(c) -0.0", "double(d) 0.0", "double(e) 1.2345678901234569e+23",
          "double(f) -9223372036854776000.0", "int(g) 12"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Valid JSON beyond the range of doubles is a double, infinite as a Dart
    // decoder reads it, with the sign kept.
    const NodePtr huge = summarized("{\"i\":" + std::string(400, '9') + ",\"e\":-1e400}");
    const std::string hugeText = huge->structString();
    EXPECT_NE(hugeText.find("double(i) Infinity"), std::string::npos) << hugeText;
    EXPECT_NE(hugeText.find("double(e) -Infinity"), std::string::npos) << hugeText;
}

}  // namespace
}  // namespace generator::test
