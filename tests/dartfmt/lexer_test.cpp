#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "dartfmt/format_failure.h"
#include "dartfmt/lexer.h"
#include "dartfmt/token_stream.h"

using dartfmt::Lexer;
using dartfmt::Token;
using dartfmt::TokenKind;

namespace {

dartfmt::TokenList lexAll(const std::string& source) {
    static std::deque<std::string> keep;  // token texts view into the source
    keep.push_back(source);
    return dartfmt::tokenize(keep.back());
}

std::vector<Token> lex(const std::string& source) {
    return lexAll(source).tokens;
}

}  // namespace

TEST(Lexer, PositionsAndBlankLines) {
    auto tokens = lex("a\n\n  b(c)");
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[1].text, "b");
    EXPECT_EQ(tokens[1].line, 3);
    EXPECT_EQ(tokens[1].column, 3);
    EXPECT_EQ(tokens[1].newlinesBefore, 2);
    EXPECT_EQ(tokens[2].match, 4);  // "(" pairs with ")"
    EXPECT_EQ(tokens[4].match, 2);
    EXPECT_EQ(tokens[5].kind, TokenKind::Eof);
}

TEST(Lexer, NestedTypeArgumentsCloseWithSingleAngles) {
    // ">>" is left to the parser so that List<List<int>> closes twice.
    auto tokens = lex("List<List<int>> x");
    std::vector<std::string> texts;
    for (const Token& t : tokens)
        texts.emplace_back(t.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"List", "<", "List", "<", "int", ">", ">", "x", ""}));
}

TEST(Lexer, StringsAndComments) {
    const dartfmt::TokenList list =
        lexAll("r'\\d$' \"a\\\"b\" '''x\ny''' /* a /* nested */ b */ 'c$d'");
    const std::vector<Token>& tokens = list.tokens;
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].kind, TokenKind::String);
    EXPECT_EQ(tokens[0].text, "r'\\d$'");  // raw: no escapes, no interpolation
    EXPECT_EQ(tokens[1].text, "\"a\\\"b\"");
    EXPECT_EQ(tokens[2].text, "'''x\ny'''");
    ASSERT_EQ(list.commentsBefore(tokens[3]).size(), 1u);
    EXPECT_EQ(list.commentsBefore(tokens[3])[0].text, "/* a /* nested */ b */");
    EXPECT_TRUE(list.commentsBefore(tokens[4]).empty());
    EXPECT_EQ(tokens[3].text, "'c$d'");
}

TEST(Lexer, Numbers) {
    auto tokens = lex("1 1.5 .5 1e10 2.5E-3 0xFF 1.toString");
    std::vector<std::string> texts;
    for (const Token& t : tokens)
        texts.emplace_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "1.5", ".5", "1e10", "2.5E-3", "0xFF", "1", ".",
                                               "toString", ""}));
}

TEST(Lexer, DisplayWidthCountsUtf16Units) {
    EXPECT_EQ(Lexer::displayWidth("abc"), 3);
    EXPECT_EQ(Lexer::displayWidth("\xE8\xB3\x87\xE6\x96\x99"), 2);  // two CJK characters
    EXPECT_EQ(Lexer::displayWidth("\xF0\x9F\x98\x80"), 2);          // one emoji, a surrogate pair
    // Longer texts, with the multi-byte characters inside, across and after eight-byte words.
    EXPECT_EQ(Lexer::displayWidth("abcdefgh\xF0\x9F\x98\x80ijklmnop"), 18);
    EXPECT_EQ(Lexer::displayWidth("abcdefg\xE8\xB3\x87"), 8);
    EXPECT_EQ(Lexer::displayWidth("abcdef\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9xyz"), 14);
    EXPECT_EQ(Lexer::displayWidth(std::string(64, 'a')), 64);
}

TEST(Lexer, NonAsciiOutsideStringsIsRefused) {
    try {
        lex("var \xC3\xA9 = 1;");
        FAIL() << "expected a refusal";
    } catch (const dartfmt::FormatFailure& failure) {
        EXPECT_EQ(failure.line(), 1);
        EXPECT_EQ(failure.column(), 5);
    }
}
