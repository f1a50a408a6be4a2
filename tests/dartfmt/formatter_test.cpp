// Layout of the code the class generator writes, and of the options, checked against outputs
// worked out by hand from the tall style's rules.

#include <gtest/gtest.h>

#include <string>

#include "../fixtures/worked_example.h"
#include "dartfmt/dart_formatter.h"

namespace {

std::string formatUnit(const std::string& source, int width = 80, int indent = 0) {
    const dartfmt::FormatResult r = dartfmt::formatCompilationUnit(source, {width, indent});
    EXPECT_TRUE(r.ok) << r.error.toString();
    return r.text;
}

std::string formatStmt(const std::string& source, int width = 80, int indent = 0) {
    const dartfmt::FormatResult r = dartfmt::formatStatement(source, {width, indent});
    EXPECT_TRUE(r.ok) << r.error.toString();
    return r.text;
}

// Members one per line, blank lines kept from the template, trailing commas dropped where a
// list fits, the 81-column "items" line split as a chain whose target stays on the "=" line,
// and the toJson map split (with trailing comma) because it does not fit.
const char* kWorkedExampleFormatted =
    "class Demo {\n"
    "  String? userName;\n"
    "  List<String>? tags;\n"
    "  DemoOwner? owner;\n"
    "  List<DemoItems>? items;\n"
    "\n"
    "  Demo({this.userName, this.tags, this.owner, this.items});\n"
    "\n"
    "  Demo.fromJson(Map<String, dynamic> json) {\n"
    "    userName = json['user_name']?.toString();\n"
    "    if (json['tags'] != null) {\n"
    "      tags = (json['tags'] as List).map<String>((e) => e.toString()).toList();\n"
    "    }\n"
    "    owner = json['owner'] != null ? DemoOwner.fromJson(json['owner']) : null;\n"
    "    if (json['items'] != null) {\n"
    "      items = (json['items'] as List)\n"
    "          .map((e) => DemoItems.fromJson(e))\n"
    "          .toList();\n"
    "    }\n"
    "  }\n"
    "\n"
    "  Map<String, dynamic> toJson() {\n"
    "    return {\n"
    "      'user_name': userName,\n"
    "      'tags': tags,\n"
    "      'owner': owner?.toJson(),\n"
    "      'items': items?.map((e) => e.toJson()).toList(),\n"
    "    };\n"
    "  }\n"
    "}\n"
    "\n"
    "class DemoOwner {\n"
    "  double? id;\n"
    "\n"
    "  DemoOwner({this.id});\n"
    "\n"
    "  DemoOwner.fromJson(Map<String, dynamic> json) {\n"
    "    id = json['id']?.toDouble();\n"
    "  }\n"
    "\n"
    "  Map<String, dynamic> toJson() {\n"
    "    return {'id': id};\n"
    "  }\n"
    "}\n"
    "\n"
    "class DemoItems {\n"
    "  double? n;\n"
    "\n"
    "  DemoItems({this.n});\n"
    "\n"
    "  DemoItems.fromJson(Map<String, dynamic> json) {\n"
    "    n = json['n']?.toDouble();\n"
    "  }\n"
    "\n"
    "  Map<String, dynamic> toJson() {\n"
    "    return {'n': n};\n"
    "  }\n"
    "}\n";

}  // namespace

TEST(GeneratedLayout, WorkedExample) {
    EXPECT_EQ(formatUnit(kWorkedExampleRaw), kWorkedExampleFormatted);
    // Formatting is stable.
    EXPECT_EQ(formatUnit(kWorkedExampleFormatted), kWorkedExampleFormatted);
}

struct LayoutCase {
    const char* name;
    const char* raw;
    const char* formatted;
};

class GeneratedShapes : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GeneratedShapes, Layout) {
    EXPECT_EQ(formatUnit(GetParam().raw), GetParam().formatted);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, GeneratedShapes,
    ::testing::Values(
        // {} : no fields, empty constructor parentheses, empty map.
        LayoutCase{
            "EmptyObject",
            "class Demo {\n\n\nDemo();\n\nDemo.fromJson(Map<String, dynamic> json) {\n\n}\n\n"
            "Map<String, dynamic> toJson() {\nreturn {\n\n};\n}\n}\n    ",
            "class Demo {\n  Demo();\n\n  Demo.fromJson(Map<String, dynamic> json) {}\n\n"
            "  Map<String, dynamic> toJson() {\n    return {};\n  }\n}\n"},
        // [null] : the empty class, toJson without a return type.
        LayoutCase{
            "EmptyClass",
            "class Demo {\n\n\nDemo();\n\nDemo.fromJson() {\n\n}\n\n toJson() {\n\n}\n}\n    ",
            "class Demo {\n  Demo();\n\n  Demo.fromJson() {}\n\n  toJson() {}\n}\n"},
        // [] : a list class.
        LayoutCase{"ListClass",
                   "class Demo {\nList<dynamic>? value;\n\nDemo({this.value});\n\n"
                   "Demo.fromJson(List<dynamic> json) {\nvalue = json;\n}\n\n"
                   "List<dynamic>? toJson() {\nreturn value;\n}\n}\n    ",
                   "class Demo {\n  List<dynamic>? value;\n\n  Demo({this.value});\n\n"
                   "  Demo.fromJson(List<dynamic> json) {\n    value = json;\n  }\n\n"
                   "  List<dynamic>? toJson() {\n    return value;\n  }\n}\n"},
        // A constructor too long for one line splits its named parameters, one per line.
        LayoutCase{"LongConstructor",
                   "class Demo {\nDemo({this.firstMember,this.secondMember,this.thirdMember,"
                   "this.fourthMember,});\n}\n",
                   "class Demo {\n  Demo({\n    this.firstMember,\n    this.secondMember,\n"
                   "    this.thirdMember,\n    this.fourthMember,\n  });\n}\n"},
        // A conditional that does not fit keeps its condition on the "=" line.
        LayoutCase{"LongConditional",
                   "class D {\nD.fromJson(Map<String, dynamic> json) {\n"
                   "someOwnerField = json['some_owner_field'] != null ?  "
                   "DemoSomeOwnerField.fromJson(json['some_owner_field']) : null;\n}\n}\n",
                   "class D {\n  D.fromJson(Map<String, dynamic> json) {\n"
                   "    someOwnerField = json['some_owner_field'] != null\n"
                   "        ? DemoSomeOwnerField.fromJson(json['some_owner_field'])\n"
                   "        : null;\n  }\n}\n"},
        // A map entry whose value does not fit splits after the colon.
        LayoutCase{"LongMapEntry",
                   "class D {\nMap<String, dynamic> toJson() {\nreturn {\n"
                   "'a_really_quite_long_member_name_for_this_test' : "
                   "aReallyQuiteLongMemberNameForThisTest,\n"
                   "};\n}\n}\n",
                   "class D {\n  Map<String, dynamic> toJson() {\n    return {\n"
                   "      'a_really_quite_long_member_name_for_this_test':\n"
                   "          aReallyQuiteLongMemberNameForThisTest,\n    };\n  }\n}\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(FormatOptions, PageWidthAndIndentation) {
    EXPECT_EQ(formatStmt("foo(a, b);", 10), "foo(a, b);");  // exactly the width
    EXPECT_EQ(formatStmt("foo(a, b);", 9), "foo(\n  a,\n  b,\n);");
    EXPECT_EQ(formatUnit("class A {int x;}", 80, 4), "    class A {\n      int x;\n    }\n");
    // The leading indentation counts against the width.
    EXPECT_EQ(formatStmt("foo(a, b);", 12, 3), "   foo(\n     a,\n     b,\n   );");
}

TEST(FormatOptions, KeepsWindowsLineEndings) {
    EXPECT_EQ(formatUnit("class A {\r\nint x;\r\n}\r\n"), "class A {\r\n  int x;\r\n}\r\n");
}

TEST(FormatOptions, EmptyInput) {
    EXPECT_EQ(formatUnit("\n\n\n"), "\n");
    EXPECT_EQ(formatUnit(""), "");  // the generator's text for a scalar document
}

TEST(GeneratedLayout, BlankLinesBetweenMembersAndDeclarations) {
    // At most one blank line is kept between members, none at the start or end of a body, and
    // top-level classes are always separated by one.
    EXPECT_EQ(formatUnit("class A {\n\n\nint a;\n\n\n\nint b;\nint c;\n\n\n}\nclass B {}\n"),
              "class A {\n  int a;\n\n  int b;\n  int c;\n}\n\nclass B {}\n");
}

TEST(FlutterLayout, ContainerSnippetShape) {
    // Nested constructor calls with named arguments split as blocks, each with a trailing comma.
    EXPECT_EQ(
        formatStmt("var c = Container(height: 100.0, width: 200.0, decoration: "
                   "BoxDecoration(color: Colors.blue, borderRadius: BorderRadius.circular(20.0), "
                   "boxShadow: [BoxShadow(color: Colors.grey, offset: Offset(-12.0, 0.0), "
                   "blurRadius: 0.0, spreadRadius: 0.0)]));"),
        "var c = Container(\n"
        "  height: 100.0,\n"
        "  width: 200.0,\n"
        "  decoration: BoxDecoration(\n"
        "    color: Colors.blue,\n"
        "    borderRadius: BorderRadius.circular(20.0),\n"
        "    boxShadow: [\n"
        "      BoxShadow(\n"
        "        color: Colors.grey,\n"
        "        offset: Offset(-12.0, 0.0),\n"
        "        blurRadius: 0.0,\n"
        "        spreadRadius: 0.0,\n"
        "      ),\n"
        "    ],\n"
        "  ),\n"
        ");");
}

TEST(Comments, OwnLineCommentsAreKept) {
    EXPECT_EQ(
        formatUnit(
            "// Could not format\n/* block\n   comment */\nclass A {\n// inside\nint x;\n}\n"),
        "// Could not format\n/* block\n   comment */\nclass A {\n  // inside\n  int x;\n}\n");
}

TEST(HostileInput, DeepNestingIsRefusedNotOverflowingTheStack) {
    std::string source = "x = " + std::string(5000, '(') + "a" + std::string(5000, ')') + ";";
    const dartfmt::FormatResult r = dartfmt::formatStatement(source);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.message.find("Nesting is too deep"), std::string::npos) << r.error.toString();
    EXPECT_EQ(r.error.line, 1);
}

TEST(HostileInput, LongOperatorChainSplitsAtEveryOperator) {
    // Thousands of operands in one statement: the search stays bounded and the result is the
    // tall style's "all operators split" layout.
    std::string source = "x = a0";
    std::string expected = "x =\n    a0";
    for (int i = 1; i < 3000; ++i) {
        source += " + a" + std::to_string(i);
        expected += " +\n    a" + std::to_string(i);
    }
    EXPECT_EQ(formatStmt(source + ";"), expected + ";");
}

TEST(ArrowBodies, CallAfterArrowMovesToNextLineBeforeParametersSplit) {
    EXPECT_EQ(formatUnit("class A {\n  Widget build(BuildContext context) => Container(child: "
                         "Text('hello world'), padding: p);\n}\n"),
              "class A {\n  Widget build(BuildContext context) =>\n"
              "      Container(child: Text('hello world'), padding: p);\n}\n");
    // A collection after "=>" splits as a block instead.
    EXPECT_EQ(formatUnit("class A {\n  List<int> get values => [firstValueInList, "
                         "secondValueInList, thirdValueInTheList];\n}\n"),
              "class A {\n  List<int> get values => [\n    firstValueInList,\n"
              "    secondValueInList,\n    thirdValueInTheList,\n  ];\n}\n");
}

TEST(DirectiveLayout, ImportWithAPrefix) {
    EXPECT_EQ(formatUnit("import   'package:http/http.dart'   as\nhttp ;\nimport 'b.dart';"),
              "import 'package:http/http.dart' as http;\nimport 'b.dart';\n");
    // Only an import takes a prefix, and the prefix is a name.
    EXPECT_FALSE(dartfmt::formatCompilationUnit("export 'a.dart' as a;").ok);
    EXPECT_FALSE(dartfmt::formatCompilationUnit("import 'a.dart' as 'b';").ok);
}

TEST(AwaitLayout, AnAwaitedCallSplitsItsArgumentsLikeTheCallItself) {
    EXPECT_EQ(formatStmt("final response = await http.post(Uri.parse('https://example.com/a/long/"
                         "path'), body: 'some body text here');"),
              "final response = await http.post(\n"
              "  Uri.parse('https://example.com/a/long/path'),\n"
              "  body: 'some body text here',\n"
              ");");
    EXPECT_EQ(formatStmt("x = await load(firstArgumentWithAVeryVeryLongName, "
                         "secondArgumentWithAVeryVeryLongName);"),
              "x = await load(\n  firstArgumentWithAVeryVeryLongName,\n"
              "  secondArgumentWithAVeryVeryLongName,\n);");
}

// The lexer leaves '>' tokens single for nested type arguments; the parser joins the adjacent
// ones into shift operators and their assignments, and nothing else.
TEST(OperatorLayout, AdjacentAnglesJoinIntoShiftOperators) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"shift", "x = a>>b;", "x = a >> b;"},
        {"unsigned shift", "x = a>>>b;", "x = a >>> b;"},
        {"shift assignment", "x>>=b;", "x >>= b;"},
        {"unsigned shift assignment", "x>>>=b;", "x >>>= b;"},
        {"shift below additive", "x = a+b>>c-d;", "x = a + b >> c - d;"},
        {"comparison after type arguments", "x = f<List<int>>(a)>b;", "x = f<List<int>>(a) > b;"},
        {"negated type test", "x = a is!B;", "x = a is! B;"},
        {"separated angles", "x = a> >b;", nullptr},
    };
    for (const Case& c : cases) {
        const dartfmt::FormatResult r = dartfmt::formatStatement(c.input);
        if (!c.expected) {
            EXPECT_FALSE(r.ok) << c.name << ": " << r.text;
            continue;
        }
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toString();
        EXPECT_EQ(r.text, c.expected) << c.name;
    }
}

// "<" may open type arguments or compare; the parser tries type arguments first and backs out.
// What it read on the way must not end up in the argument list around it.
TEST(OperatorLayout, ComparisonsThatLookLikeTypeArguments) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"type arguments not before a call", "x = f(a, b < c, d > e);", "x = f(a, b < c, d > e);"},
        {"unclosed angle", "x = f(a, b < c);", "x = f(a, b < c);"},
        {"nested attempt in a list", "x = [a < b, c < d, e];", "x = [a < b, c < d, e];"},
        {"type arguments before a call", "x = f(a, g<b, c>(d));", "x = f(a, g<b, c>(d));"},
    };
    for (const Case& c : cases) {
        const dartfmt::FormatResult r = dartfmt::formatStatement(c.input);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toString();
        EXPECT_EQ(r.text, c.expected) << c.name;
    }
}
