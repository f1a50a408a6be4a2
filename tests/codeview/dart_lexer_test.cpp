/*
 * Checks how the Dart lexer classifies source text. A table of short snippets, each run through a
 * fresh lexer, is compared with the text and kind pairs it should yield. Declaration tests lex
 * larger snippets and keep one kind at a time, to check which names become titles, params, types
 * or strings. A state test calls lexLine directly, feeding each returned state into the next
 * line's call, as a highlighter carries state from block to block.
 */
#include <gtest/gtest.h>

#include "../fixtures/default_sample.h"
#include "codeview/dart_lexer.h"
#include "token_dump.h"

namespace {

using Strings = std::vector<std::string>;

// What the class generator prints for the default sample.
const QString& kGeneratedClass = kDefaultSampleClass;

// One table row: name becomes the test's suffix through the instantiation's name generator. The
// expected lists name no operators or plain names such as items or x, so only classified text is
// compared.
struct DartCase {
    const char* name;
    const char16_t* input;
    std::vector<Piece> expected;
};

class DartLexerTest : public testing::TestWithParam<DartCase> {};

// A new lexer per case keeps each case apart from the rest of the table.
TEST_P(DartLexerTest, ClassifiesTokens) {
    const DartCase& c = GetParam();
    codeview::DartLexer lexer;
    EXPECT_EQ(pieces(lexer, QString::fromUtf16(c.input)), c.expected);
}

// Cases spanning lines show state carried past a line end: the triple-quoted string gives one
// string piece per line, split again around $x. An open block comment colours every later line,
// class X {} included. In ConstantsAreNotTypes, MAX_ITEMS gets no piece while T and Ab are types.
INSTANTIATE_TEST_SUITE_P(
    Cases, DartLexerTest,
    testing::Values(
        DartCase{"KeywordsBuiltInsLiteralsTypes",
                 u"final List<DemoItems>? items = null;\nvar ok = true;",
                 {{"final", "keyword"},
                  {"List", "built_in"},
                  {"DemoItems", "type"},
                  {"null", "literal"},
                  {"var", "keyword"},
                  {"true", "literal"}}},
        DartCase{"ConstantsAreNotTypes",
                 u"const MAX_ITEMS = 3; T x; Ab y;",
                 {{"const", "keyword"}, {"3", "number"}, {"T", "type"}, {"Ab", "type"}}},
        DartCase{"Numbers",
                 u"x = [0xFF2196F3, 1.5e-3, 42, 1_000, .5, 2.0];",
                 {{"0xFF2196F3", "number"},
                  {"1.5e-3", "number"},
                  {"42", "number"},
                  {"1_000", "number"},
                  {".5", "number"},
                  {"2.0", "number"}}},
        DartCase{"StringsWithEscapes",
                 u"a = 'it\\'s'; b = \"say \\\"hi\\\"\"; c = '\\\\';",
                 {{"'it\\'s'", "string"}, {"\"say \\\"hi\\\"\"", "string"}, {"'\\\\'", "string"}}},
        DartCase{"Interpolation",
                 u"s = 'Hi $name, ${a + b}! \\$x';",
                 {{"'Hi ", "string"},
                  {"$name", "subst"},
                  {", ", "string"},
                  {"${a + b}", "subst"},
                  {"! \\$x'", "string"}}},
        DartCase{"InterpolationAtStringStart",
                 u"s = \"$a\";",
                 {{"\"", "string"}, {"$a", "subst"}, {"\"", "string"}}},
        DartCase{"RawStringHasNoEscapesOrInterpolation",
                 u"p = r'\\d+ $x'; q = r\"a\";",
                 {{"r'\\d+ $x'", "string"}, {"r\"a\"", "string"}}},
        DartCase{"UnterminatedStringEndsWithItsLine",
                 u"s = 'abc;\nint x = 1;",
                 {{"'abc;", "string"}, {"int", "built_in"}, {"1", "number"}}},
        DartCase{"TripleQuotedStringAcrossLines",
                 u"s = '''one\ntwo $x 'q'\nthree''' + \"\"\"\n\"\"\"; int y;",
                 {{"'''one", "string"},
                  {"two ", "string"},
                  {"$x", "subst"},
                  {" 'q'", "string"},
                  {"three'''", "string"},
                  {"\"\"\"", "string"},
                  {"\"\"\"", "string"},
                  {"int", "built_in"}}},
        DartCase{"RawTripleQuotedStringAcrossLines",
                 u"s = r'''a $b\n\\''' + c;",
                 {{"r'''a $b", "string"}, {"\\'''", "string"}}},
        DartCase{"Comments",
                 u"/// Doc [x].\nint a; // trailing 'not a string'\n",
                 {{"/// Doc [x].", "comment"},
                  {"int", "built_in"},
                  {"// trailing 'not a string'", "comment"}}},
        DartCase{"NestedBlockCommentAcrossLines",
                 u"/* a /* b */ still\n comment */ int x; /* c */ bool y;",
                 {{"/* a /* b */ still", "comment"},
                  {" comment */", "comment"},
                  {"int", "built_in"},
                  {"/* c */", "comment"},
                  {"bool", "built_in"}}},
        DartCase{"UnterminatedBlockCommentRunsToEnd",
                 u"int a; /* open\nclass X {}",
                 {{"int", "built_in"}, {"/* open", "comment"}, {"class X {}", "comment"}}},
        DartCase{"Annotations",
                 u"@override\n@JsonKey.name void f() {}",
                 {{"@override", "meta"},
                  {"@JsonKey.name", "meta"},
                  {"void", "keyword"},
                  {"f", "title"}}}),
    [](const testing::TestParamInfo<DartCase>& info) { return std::string(info.param.name); });

// Each kind is compared as an ordered list, so a missing, extra or reordered piece of that kind
// fails the test.
TEST(DartLexerDeclarationTest, GeneratedClassTitlesAndParams) {
    codeview::DartLexer lexer;
    EXPECT_EQ(piecesOf(lexer, kGeneratedClass, "title"),
              (Strings{"QuorvaneClass", "QuorvaneClass", "fromJson", "toJson"}));
    EXPECT_EQ(piecesOf(lexer, kGeneratedClass, "params"), (Strings{"id", "name", "json"}));
    EXPECT_EQ(piecesOf(lexer, kGeneratedClass, "type"), (Strings{"QuorvaneClass"}));
    EXPECT_EQ(piecesOf(lexer, kGeneratedClass, "string"),
              (Strings{"'id'", "'name'", "'id'", "'name'"}));
}

// Named parameters over several lines, including one marked required, and an optional positional
// list all give params. The call to compute, spread over lines in a field initializer, adds no
// title.
TEST(DartLexerDeclarationTest, ParameterListAcrossLines) {
    codeview::DartLexer lexer;
    const QString text = QStringLiteral(
        "class Demo {\n"
        "  Demo({\n"
        "    this.userName,\n"
        "    required this.tags,\n"
        "  });\n"
        "  void update(int count, [String label = 'x']) {}\n"
        "  final int total = compute(\n"
        "    other(1),\n"
        "  );\n"
        "}\n");
    EXPECT_EQ(piecesOf(lexer, text, "title"), (Strings{"Demo", "Demo", "update"}));
    EXPECT_EQ(piecesOf(lexer, text, "params"), (Strings{"userName", "tags", "count", "label"}));
}

// Calls, constructor calls such as Container(...) and Demo.fromJson(...), a getter and calls
// inside a ternary must give no title. Only declared functions, the class and the factory's second
// name do, and only twice and load have parameters, v and path.
TEST(DartLexerDeclarationTest, CallsAreNotDeclarations) {
    codeview::DartLexer lexer;
    const QString text = QStringLiteral(
        "void main() {\n"
        "  print(format(1));\n"
        "  final x = Demo.fromJson(map);\n"
        "}\n"
        "Container(\n"
        "  width: 100,\n"
        "  child: Text('a'),\n"
        ")\n"
        "int twice(int v) => v * 2;\n"
        "class A extends B with C {\n"
        "  @override\n"
        "  String? get label => null;\n"
        "  static Future<List<int>> load(String path) async => [];\n"
        "  factory A.empty() => A();\n"
        "  bool check() => a > b(1) ? c(2) : d(3);\n"
        "}\n");
    EXPECT_EQ(piecesOf(lexer, text, "title"),
              (Strings{"main", "twice", "A", "load", "empty", "check"}));
    EXPECT_EQ(piecesOf(lexer, text, "params"), (Strings{"v", "path"}));
}

TEST(DartLexerDeclarationTest, NestedClassBodiesAfterMethods) {
    // After a method body closes, the class body is a declaration context again.
    codeview::DartLexer lexer;
    const QString text = QStringLiteral(
        "class A {\n"
        "  void f() { if (x) { g(); } }\n"
        "  void h() {}\n"
        "}\n"
        "void top() {}\n");
    // h must still be a title after f's nested braces close, and top after the class closes, so
    // brace depth has to come back to the level where declarations are read.
    EXPECT_EQ(piecesOf(lexer, text, "title"), (Strings{"A", "f", "h", "top"}));
}

// Opens two hundred levels of block comments, parentheses, brackets and braces. The state is only
// checked to stay non-negative at every depth, and to still let ordinary code be lexed once all is
// closed.
TEST(DartLexerStateTest, StateIsNonNegativeForDeepNesting) {
    codeview::DartLexer lexer;
    std::vector<codeview::Token> out;
    int state = 0;
    for (int i = 0; i < 200; ++i) {
        state = lexer.lexLine(u"class A { /* /* (( [[ '''", state, out);
        ASSERT_GE(state, 0);
    }
    // Closing everything again leaves a usable state.
    for (int i = 0; i < 200; ++i) {
        state = lexer.lexLine(u"''' */ */ ]] )) }", state, out);
        ASSERT_GE(state, 0);
    }
    // Cleared so the check sees only the last line's tokens; the earlier four hundred lines would
    // otherwise leave out non-empty whatever the last line gave.
    out.clear();
    lexer.lexLine(u"int x;", state, out);
    ASSERT_FALSE(out.empty());
}

}  // namespace
