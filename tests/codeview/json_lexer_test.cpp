/*
 * Tests the JSON lexer that sorts a line of text into coloured token classes. Table cases run the
 * whole text through pieces() and compare the result with (text, class) pairs, one per token, in
 * order; punctuation, blanks and rejected words get no pair. Two state tests call lexLine() and
 * lexPiece() directly. The int each returns is the state handed to the next call, and zero means
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include "codeview/json_lexer.h"
#include "token_dump.h"

namespace {

// One table row: its name also names the generated test, and expected lists the tokens the lexer
// must give.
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

// Member names are strings followed by a colon, even after blanks, and "7e" keeps only "7".
// Unterminated strings stop at the newline, while block comments go on, one comment token per
// line.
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

// An open string ends with its line and leaves state 0, while an open block comment leaves a
// non-zero state for the next line.
TEST(JsonLexerStateTest, OnlyBlockCommentsCarryOverLines) {
    codeview::JsonLexer lexer;
    std::vector<codeview::Token> out;
    EXPECT_EQ(lexer.lexLine(u"{\"a\": \"unterminated", 0, out), 0);
    EXPECT_NE(lexer.lexLine(u"[1, /* open", 0, out), 0);
}

// A line lexed in two pieces, the first going on into the second, gets the
// classes of the line lexed whole, wherever it is cut: inside a string, right
// after an escaping backslash, inside either kind of comment. Only a cut
// inside a member name or a word or number token, or between a member name
// and its colon, may colour differently.
TEST(JsonLexerStateTest, APieceGoingOnColoursLikeTheWholeLine) {
    // Holds escaped quotes, a doubled backslash, numbers, literals, a block comment with quotes
    // inside, a string holding "//", and a trailing line comment.
    const QString line = QStringLiteral(
        "{\"a\":\"x\\\"y\\\\z\", \"b\" : [1, -2.5e3, true, null], /* c \"q\" */ "
        "\"d\":\"// no\"} // tail \"t\"");
    codeview::JsonLexer lexer;
    // Writes each character's token class plus one, so 0 in out marks a character that no token
    // covers.
    auto classes = [&](const std::vector<codeview::Token>& tokens, qsizetype offset,
                       std::vector<int>& out) {
        for (const codeview::Token& t : tokens) {
            for (int i = 0; i < t.length; ++i) {
                out[offset + t.start + i] = static_cast<int>(t.cls) + 1;
            }
        }
    };
    std::vector<codeview::Token> whole;
    EXPECT_EQ(lexer.lexLine(line, 0, whole), 0);
    std::vector<int> expected(line.size(), 0);
    classes(whole, 0, expected);
    // Marks the cuts to skip; it is one longer than the line because a token's end can equal the
    // line length. For member "a" at 1..3 with its colon at 4, cuts 2, 3 and 4 are marked. A cut
    // right after a number or word is marked too.
    std::vector<bool> mayDiffer(line.size() + 1, false);
    for (const codeview::Token& t : whole) {
        const bool free =
            t.cls == codeview::TokenClass::String || t.cls == codeview::TokenClass::Comment;
        if (!free) {
            const qsizetype colon = line.indexOf(u':', t.start + t.length);
            const qsizetype end = t.cls == codeview::TokenClass::Attr ? colon : t.start + t.length;
            for (qsizetype i = t.start + 1; i <= end; ++i) {
                mayDiffer[i] = true;
            }
        }
    }
    int checked = 0;
    for (qsizetype cut = 1; cut < line.size(); ++cut) {
        if (mayDiffer[cut]) {
            continue;
        }
        std::vector<codeview::Token> first;
        std::vector<codeview::Token> second;
        // The first piece is lexed as going on into the next, and its returned state starts the
        // second piece, whose own end must leave state 0.
        const int state = lexer.lexPiece(QStringView(line).first(cut), 0, true, first);
        EXPECT_EQ(lexer.lexPiece(QStringView(line).sliced(cut), state, false, second), 0);
        std::vector<int> got(line.size(), 0);
        classes(first, 0, got);
        classes(second, cut, got);
        EXPECT_EQ(got, expected) << "cut at " << cut << ": " << line.first(cut).toStdString();
        ++checked;
    }
    // Fails if mayDiffer skips most cuts, which would let the test pass while checking little.
    EXPECT_GT(checked, line.size() / 2);
}

}  // namespace
