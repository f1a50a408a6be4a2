// Invalid Dart and syntax outside the supported subset are refused with the position of the
// offending token, never formatted by guesswork.

#include <gtest/gtest.h>

#include <string>

#include "dartfmt/dart_formatter.h"
#include "dartfmt/token_stream.h"

namespace {

struct Refusal {
    const char* name;
    std::string source;
    bool statement;
    int line;
    int column;
    const char* messagePart;
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, ReportsLineAndColumn) {
    const Refusal& c = GetParam();
    const dartfmt::FormatResult r =
        c.statement ? dartfmt::formatStatement(c.source) : dartfmt::formatCompilationUnit(c.source);
    ASSERT_FALSE(r.ok) << "formatted as:\n" << r.text;
    EXPECT_EQ(r.error.line, c.line) << r.error.toString();
    EXPECT_EQ(r.error.column, c.column) << r.error.toString();
    EXPECT_NE(r.error.message.find(c.messagePart), std::string::npos) << r.error.toString();
    EXPECT_EQ(r.error.toString(), "line " + std::to_string(c.line) + ", column " +
                                      std::to_string(c.column) + ": " + r.error.message);
    EXPECT_TRUE(r.text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    InvalidDart, RefusalTest,
    ::testing::Values(
        // What a JSON member name can turn into.
        Refusal{"ReservedFieldName", "class A {\nint? class;\n}\n", false, 2, 6,
                "reserved word 'class'"},
        Refusal{"ReservedInitializingFormal", "class A {\nA({this.class});\n}\n", false, 2, 9,
                "reserved word 'class'"},
        Refusal{"DigitFieldName", "class A {\nint? 1st;\n}\n", false, 2, 6,
                "can't start with a digit"},
        // The text is read as far as the first fault: the 's' stops the index before the
        // string after it is lexed.
        Refusal{"QuoteInMemberName", "x = json['it's'];", true, 1, 14, "Expected ']'"},
        Refusal{"DollarInMemberName", "x = json['a$'];", true, 1, 12, "'$'"},
        Refusal{"BadHexEscape", "var s = '\\x1';", true, 1, 10, "hexadecimal"},
        // What a root class name can turn into.
        Refusal{"HyphenatedClassName", "class my-class {}\n", false, 1, 9, "Expected '{'"},
        Refusal{"ClassNameWithBlank", "class My Class {}\n", false, 1, 10, "Expected '{'"},
        Refusal{"DigitClassName", "class 1Demo {}\n", false, 1, 7, "can't start with a digit"},
        Refusal{"BuiltInClassName", "class dynamic {}\n", false, 1, 7, "built-in identifier"},
        Refusal{"ReservedClassName", "class if {}\n", false, 1, 7, "reserved word 'if'"},
        // Broken structure.
        Refusal{"UnterminatedString", "var s = 'abc;\n", true, 1, 9, "Unterminated string"},
        Refusal{"UnterminatedComment", "class A {}\n/* open\n", false, 2, 1,
                "Unterminated comment"},
        Refusal{"NeverClosed", "class A {\nint x;\n", false, 1, 9, "never closed"},
        Refusal{"Unmatched", "f() {})\n", false, 1, 7, "Unmatched ')'"},
        Refusal{"Mismatched", "f(];", true, 1, 3, "closing ')'"},
        Refusal{"MissingSemicolon", "class A {\nint x\n}\n", false, 3, 1, "Expected ';'"},
        Refusal{"TrailingStatement", "a; b;", true, 1, 4, "end of the statement"},
        Refusal{"StrayCharacter", "var s = 1 \\ 2;", true, 1, 11, "Unexpected character"},
        // "new" takes a constructor call, nothing else.
        Refusal{"NewWithoutCall", "x = new Foo;", true, 1, 5, "constructor call after 'new'"},
        Refusal{"NewOnAProperty", "x = new a.b.c.d();", true, 1, 5, "constructor call"},
        Refusal{"NewOnALiteral", "x = new [1];", true, 1, 5, "constructor call"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The text is lexed as the parser reaches it, so the first fault met is the one reported and
// nothing past it is read: kBrokenTail holds faults of lexing (an unterminated string and
// comment) that a reading of the whole text would meet, and report, first.
const std::string kBrokenTail = "\nvar s = 'never closed\n/* nor this";
constexpr int kFirstBracketTooMany = dartfmt::kMaxOpenBrackets + 1;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    FirstFaultMet, RefusalTest,
    ::testing::Values(
        Refusal{"SemicolonStartsNoDeclaration", ";;;" + kBrokenTail, false, 1, 1,
                "Expected a declaration name"},
        Refusal{"OpenerStartsNoDeclaration", "[[[" + kBrokenTail, false, 1, 1, "Expected"},
        Refusal{"CloserWithoutOpener", "]]]" + kBrokenTail, false, 1, 1, "Unmatched ']'"},
        Refusal{"FaultAfterADeclaration", "class A {}\n)" + kBrokenTail, false, 2, 1,
                "Unmatched ')'"},
        Refusal{"WrongCloserInAStatement", "f(a, b];" + kBrokenTail, true, 1, 7, "closing ')'"},
        // Looking for the ')' after a '(' stops at the first bracket too many, its line named.
        Refusal{"BracketsTooDeep", "var x =\n" + std::string(2000, '(') + kBrokenTail, false, 2,
                kFirstBracketTooMany, "Nesting is too deep"},
        // A long declaration with a bracket open has the rest read ahead for its closer, so that
        // an opener never closed is refused without holding all that comes before the end;
        // the syntax error on the way ("2" after "1") is not the one reported.
        Refusal{"LongDeclarationNeverClosed", "var x = [" + repeated("1, ", 100000) + "1 2", false,
                1, 9, "'[' is never closed"},
        // Blocks in a function body: the parser's count of statements stops first, at the
        // statement one too deep (the body's own brace adds none).
        Refusal{"BlocksTooDeep", "f() {\n" + repeated("{\n", 2000) + kBrokenTail, false,
                dartfmt::kMaxNesting + 2, 1, "Nesting is too deep"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    OutsideSubset, RefusalTest,
    ::testing::Values(
        Refusal{"ForLoop", "f() { for (;;) {} }\n", false, 1, 7, "'for' statement"},
        Refusal{"Cascade", "a..b();", true, 1, 2, "cascade"},
        Refusal{"Extends", "class A extends B {}\n", false, 1, 9, "'extends'"},
        Refusal{"TrailingComment", "int x; // c\n", false, 1, 8, "comment"},
        Refusal{"CommentInExpression", "f(a, /* c */ b);", true, 1, 6, "Comments"},
        Refusal{"Interpolation", "x = 'a${b}';", true, 1, 7, "interpolation"},
        Refusal{"Record", "var r = (1, 2);", true, 1, 11, "record"},
        // Layouts whose rules are not built: refused only when they would split.
        Refusal{"LoneCarriageReturn", "// a\r// b\n", false, 1, 5, "carriage return"},
        Refusal{"TypeTestOnBinaryOperand",
                "variable = firstOperandOfTheSum + secondOperandOfTheSum + thirdOperand as "
                "SomeRatherLongTypeName;",
                true, 1, 12, "type test"},
        Refusal{"SeveralVariablesAfterLongType",
                "SomeVeryLongTypeNameForTheVariables someVeryLongVariableNameThatIsLongerStillYes, "
                "another, third;",
                true, 1, 1, "several variables"},
        Refusal{"TypeSplitBeforeInitializer",
                "SomeVeryLongTypeNameForTheVariablesHere someVeryLongVariableNameThatIsLongerStill "
                "= value;",
                true, 1, 1, "after its type"},
        Refusal{"InvokedFunctionAmongArguments",
                "function([1, 2], () { body; }(), {3, 4}, "
                "andAnotherArgumentThatIsLong);",
                true, 1, 9, "block argument"},
        Refusal{"EagerSplitWithTrivialOuterValue", "outer(a: 1, b: inner(c: c));", true, 1, 6,
                "named arguments"},
        Refusal{"NamedFunctionWithSplitParameters",
                "function(name: (longParameterName, anotherLongParameterName, "
                "thirdParameter, fourthParameter) => body);",
                true, 1, 16, "named function argument"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
