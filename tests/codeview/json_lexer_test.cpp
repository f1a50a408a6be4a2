#include <gtest/gtest.h>

#include "codeview/json_lexer.h"
#include "token_dump.h"

namespace {

struct JsonCase {
    const char* name;
    const char16_t* input;
    std::vector<Piece> expected;
};

class JsonLexerTest : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonLexerTest, ClassifiesTokens) {
    const JsonCase& c = GetParam();
    codeview::JsonLexer lexer;
    EXPECT_EQ(pieces(lexer, QString::fromUtf16(c.input)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLexerTest,
    testing::Values(
        JsonCase{"MembersAndValues",
                 u"{\n \"id\":0,\n \"name\":\"quorvane\"\n }",
                 {{"\"id\"", "attr"},
                  {"0", "number"},
                  {"\"name\"", "attr"},
                  {"\"quorvane\"", "string"}}},
        JsonCase{"BlankBeforeColonStillMember",
                 u"{\"k\" \t: \"v\"}",
                 {{"\"k\"", "attr"}, {"\"v\"", "string"}}},
        JsonCase{"EscapedQuoteDoesNotEndString",
                 u"[\"a\\\"b\", \"c\\\\\", \"d\"]",
                 {{"\"a\\\"b\"", "string"}, {"\"c\\\\\"", "string"}, {"\"d\"", "string"}}},
        JsonCase{"EscapedQuoteInMemberName",
                 u"{\"say \\\"hi\\\"\": 1}",
                 {{"\"say \\\"hi\\\"\"", "attr"}, {"1", "number"}}},
        JsonCase{"NumberForms",
                 u"[0, -12, 3.25, -1.5e+3, 2E8, 7e]",
                 {{"0", "number"},
                  {"-12", "number"},
                  {"3.25", "number"},
                  {"-1.5e+3", "number"},
                  {"2E8", "number"},
                  {"7", "number"}}},
        JsonCase{"LiteralsOnlyAsWholeWords",
                 u"[true, false, null, nullx, True, -x]",
                 {{"true", "literal"}, {"false", "literal"}, {"null", "literal"}}},
        JsonCase{
            "UnterminatedStringEndsWithItsLine",
            u"{\"open\": \"abc, 1\n\"next\": 2}",
            {{"\"open\"", "attr"}, {"\"abc, 1", "string"}, {"\"next\"", "attr"}, {"2", "number"}}},
        JsonCase{
            "NonAsciiText",
            u"{\"名前\": \"é ✓ 😀\", \"n\": 1}",
            {{"\"名前\"", "attr"}, {"\"é ✓ 😀\"", "string"}, {"\"n\"", "attr"}, {"1", "number"}}},
        JsonCase{"LineComment",
                 u"{\"a\": 1 // one\n}",
                 {{"\"a\"", "attr"}, {"1", "number"}, {"// one", "comment"}}},
        JsonCase{"BlockCommentAcrossLines",
                 u"[1, /* a \"b\"\n 2, 3 \n */ 4]",
                 {{"1", "number"},
                  {"/* a \"b\"", "comment"},
                  {" 2, 3 ", "comment"},
                  {" */", "comment"},
                  {"4", "number"}}},
        JsonCase{"UnterminatedBlockCommentRunsToEnd",
                 u"/* open\n{\"a\": 1}",
                 {{"/* open", "comment"}, {"{\"a\": 1}", "comment"}}}),
    [](const testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

TEST(JsonLexerStateTest, OnlyBlockCommentsCarryOverLines) {
    codeview::JsonLexer lexer;
    std::vector<codeview::Token> out;
    EXPECT_EQ(lexer.lexLine(u"{\"a\": \"unterminated", 0, out), 0);
    EXPECT_NE(lexer.lexLine(u"[1, /* open", 0, out), 0);
}

}  // namespace
