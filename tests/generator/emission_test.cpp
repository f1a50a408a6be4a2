// The raw class text: the worked example and every template, byte for byte.

#include <gtest/gtest.h>

#include "../fixtures/worked_example.h"
#include "dartfmt/dart_formatter.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

TEST(EmissionTest, WorkedExampleIsExact) {
    // The whole raw text is compared against the fixture. A valid sample writes nothing to either
    // console stream.
    const Generation g = generateRaw(kWorkedExampleJson, "Demo");
    EXPECT_EQ(g.result.raw, kWorkedExampleRaw);
    EXPECT_TRUE(g.console.empty());
    EXPECT_TRUE(g.errors.empty());
}

TEST(EmissionTest, DefaultSampleGivesOneMemberClass) {
    const Generation g = generateRaw("{\n \"id\":0,\n \"name\":\"quorvane\"\n }", "QuorvaneClass");
    // The raw text is unformatted: fields share one line, and the constructor keeps a trailing
    // comma. A String field is read through ?.toString(). Each class ends with a newline and four
    // spaces after its closing brace.
    EXPECT_EQ(g.result.raw,
              "class QuorvaneClass {\n"
              "int? id;String? name;\n\n"
              "QuorvaneClass({this.id,this.name,});\n\n"
              "QuorvaneClass.fromJson(Map<String, dynamic> json) {\n"
              "id = json['id'];\n"
              "name = json['name']?.toString();\n"
              "}\n\n"
              "Map<String, dynamic> toJson() {\n"
              "return {\n"
              "'id' : id,\n"
              "'name' : name,\n"
              "};\n"
              "}\n"
              "}\n    ");
}

// Each case holds a JSON document and the exact raw text expected under root name Demo. An empty
// raw means no class at all, as for scalar documents.
struct TemplateCase {
    const char* name;
    const char* json;
    const char* raw;
};

class TemplateTest : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTest, RawTextIsExact) {
    const Generation g = generateRaw(GetParam().json, "Demo");
    EXPECT_EQ(g.result.raw, GetParam().raw);
    // Status is Ok even for scalar documents, whose raw text is empty.
    EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateTest,
    testing::Values(
        TemplateCase{"EmptyObject", "{}",
                     "class Demo {\n\n\nDemo();\n\n"
                     "Demo.fromJson(Map<String, dynamic> json) {\n\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n\n};\n}\n}\n    "},
        TemplateCase{"EmptyList", "[]",
                     "class Demo {\nList<dynamic>? value;\n\nDemo({this.value});\n\n"
                     "Demo.fromJson(List<dynamic> json) {\nvalue = json;\n}\n\n"
                     "List<dynamic>? toJson() {\nreturn value;\n}\n}\n    "},
        TemplateCase{"MixedListIsEmptyClass", "[1, {}]",
                     "class Demo {\n\n\nDemo();\n\nDemo.fromJson() {\n\n}\n\n"
                     " toJson() {\n\n}\n}\n    "},
        TemplateCase{"NullListIsEmptyClass", "[null]",
                     "class Demo {\n\n\nDemo();\n\nDemo.fromJson() {\n\n}\n\n"
                     " toJson() {\n\n}\n}\n    "},
        TemplateCase{"ScalarInt", "5", ""}, TemplateCase{"ScalarString", "\"x\"", ""},
        TemplateCase{"ScalarBool", "true", ""}, TemplateCase{"ScalarNull", "null", ""},
        TemplateCase{"ListOfInts", "[1, 2]",
                     "class Demo {\nList<int>? value;\n\nDemo({this.value});\n\n"
                     "Demo.fromJson(List<dynamic> json) {\n"
                     "value = json.map<int>((e) => e as int).toList();\n}\n\n"
                     "List<dynamic>? toJson() {\nreturn value;\n}\n}\n    "},
        TemplateCase{"NestedListOfObjects", R"([[{"a":1}]])",
                     "class Demo {\nList<List<DemoValue>?>? value;\n\nDemo({this.value});\n\n"
                     "Demo.fromJson(List<dynamic> json) {\n"
                     "value = json.map((e) => (e as List).map((e) => DemoValue.fromJson(e))"
                     ".toList()).toList();\n}\n\n"
                     "List<dynamic>? toJson() {\n"
                     "return value?.map((e) => e.map((e) => e.toJson()).toList()).toList();\n"
                     "}\n}\n    "
                     "class DemoValue {\nint? a;\n\nDemoValue({this.a,});\n\n"
                     "DemoValue.fromJson(Map<String, dynamic> json) {\na = json['a'];\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n'a' : a,\n};\n}\n}\n    "},
        TemplateCase{"MemberListOfListsOfDoubles", R"({"m":[[1.5],[2]]})",
                     "class Demo {\nList<List<double>?>? m;\n\nDemo({this.m,});\n\n"
                     "Demo.fromJson(Map<String, dynamic> json) {\n"
                     "if (json['m'] != null) {\n"
                     " m = (json['m'] as List).map((e) => (e as List)"
                     ".map<double>((e) => e.toDouble()).toList()).toList(); \n}\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n'm' : m,\n};\n}\n}\n    "},
        TemplateCase{"MemberEmptyListAndNull", R"({"l":[],"n":null,"b":true})",
                     "class Demo {\nList<dynamic>? l;dynamic n;bool? b;\n\n"
                     "Demo({this.l,this.n,this.b,});\n\n"
                     "Demo.fromJson(Map<String, dynamic> json) {\n"
                     "if (json['l'] != null) {\n l = json['l'] as List; \n}\n"
                     "n = json['n'];\n"
                     "b = json['b'];\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n'l' : l,\n'n' : n,\n"
                     "'b' : b,\n};\n}\n}\n    "},
        // Merging {"x": ...} with 5 makes "a" dynamic; the member map it keeps still gives a
        // class, and the null inside it is never settled.
        TemplateCase{"MemberMapKeptByDynamic", R"([{"a": {"x": {"q": null}}}, {"a": 5}])",
                     "class Demo {\nList<DemoValue>? value;\n\nDemo({this.value});\n\n"
                     "Demo.fromJson(List<dynamic> json) {\n"
                     "value = json.map((e) => DemoValue.fromJson(e)).toList();\n}\n\n"
                     "List<dynamic>? toJson() {\n"
                     "return value?.map((e) => e.toJson()).toList();\n}\n}\n    "
                     "class DemoValue {\ndynamic a;\n\nDemoValue({this.a,});\n\n"
                     "DemoValue.fromJson(Map<String, dynamic> json) {\na = json['a'];\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n'a' : a,\n};\n}\n}\n    "
                     "\n\n"
                     "class DemoValueAX {\nNull? q;\n\nDemoValueAX({this.q,});\n\n"
                     "DemoValueAX.fromJson(Map<String, dynamic> json) {\nq = json['q'];\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n'q' : q,\n};\n}\n}\n    "},
        TemplateCase{"MemberListOfDynamicLists", R"({"m":[[]]})",
                     "class Demo {\nList<List<dynamic>?>? m;\n\nDemo({this.m,});\n\n"
                     "Demo.fromJson(Map<String, dynamic> json) {\n"
                     "if (json['m'] != null) {\n"
                     " m = (json['m'] as List).map((e) => (e as List).toList()).toList(); \n"
                     "}\n}\n\n"
                     "Map<String, dynamic> toJson() {\nreturn {\n'm' : m,\n};\n}\n}\n    "}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

TEST(EmissionTest, ListDocumentElementClassWritesItsOwnFieldName) {
    // The element class of a list document writes its own list member under "items". The root's
    // toJson instead maps over value without a key. The member's class is named DemoValueItems:
    // root, Value, then the key.
    const Generation g = generateRaw(R"([{"items":[{"n":1}]}])", "Demo");
    // The element class DemoValue writes its list member under its field name.
    EXPECT_NE(g.result.raw.find("'items' : items?.map((e) => e.toJson()).toList(),"),
              std::string::npos)
        << g.result.raw;
    EXPECT_NE(g.result.raw.find("return value?.map((e) => e.toJson()).toList();"),
              std::string::npos);
    EXPECT_NE(g.result.raw.find("class DemoValueItems {"), std::string::npos);
}

TEST(EmissionTest, EmptyLookupOfAnObjectMemberPrintsItsTextForm) {
    // "m" is dropped below "o" for matching "n" (a list without element matches any list), and
    // at the root for matching "t"; "n" is dropped for matching "m" but does not match "t".
    const Generation g = generateRaw(R"({"t":{"k":[1]},"o":{"m":{"k":[]},"n":{"k":["s"]}}})");
    EXPECT_EQ(g.console, std::vector<std::string>{"尋找出錯:     Map(n) {\n"
                                                  "      List<String>(k) [\n"
                                                  "        String s\n"
                                                  "      ]\n"
                                                  "    }"});
    EXPECT_NE(g.result.raw.find("class RootO {\nRootT? m;"), std::string::npos) << g.result.raw;
    EXPECT_EQ(g.result.raw.find("class RootON {"), std::string::npos);
}

TEST(EmissionTest, CollectedClassesAreJoinedAfterTheRootWithoutSeparator) {
    // The first collected class follows the root's trailing "}\n    " directly. Each later one is
    // preceded by a blank pair "\n\n". The last six characters prove that the text ends with a
    // class terminator.
    const Generation g = generateRaw(R"({"a":{"x":1},"b":{"y":1}})", "Demo");
    const std::string& raw = g.result.raw;
    EXPECT_NE(raw.find("}\n    class DemoA {"), std::string::npos);
    EXPECT_NE(raw.find("}\n    \n\nclass DemoB {"), std::string::npos);
    EXPECT_EQ(raw.substr(raw.size() - 6), "}\n    ");
}

TEST(EmissionTest, GenerateHandsTheRawTextToTheFormatter) {
    // Whatever the formatter makes of the text is what generate returns; when it refuses, the
    // raw text comes back under a line that says why.
    for (const char* root : {"Demo", "my-class"}) {
        const std::string json = R"({"a":1,"b":{"c":[1.5]}})";
        std::string errors;
        DartCodeGenerator generator(root);
        // The first callback swallows console output; the second collects the error stream for the
        // checks below.
        generator.setConsole([](std::string_view) {},
                             [&](std::string_view text) { errors += text; });
        const DartCodeGenerator::Result result = generator.run(json);
        // The raw text is formatted independently with the same width and indent options, to
        // predict what run returned.
        const dartfmt::FormatResult formatted = dartfmt::formatCompilationUnit(result.raw, {80, 0});
        if (formatted.ok) {
            EXPECT_EQ(result.status, DartCodeGenerator::Result::Status::Ok);
            EXPECT_EQ(result.text, formatted.text);
            // generate returns only the text that run puts in Result::text.
            EXPECT_EQ(generator.generate(json), formatted.text);
            EXPECT_EQ(errors, "");
        } else {
            // On refusal, text is the raw code under a "// Could not format:" line. The error
            // stream gets the same message without the comment marker.
            const std::string message = formatted.error.toString();
            EXPECT_EQ(result.status, DartCodeGenerator::Result::Status::FormatRefused);
            EXPECT_EQ(result.text, "// Could not format: " + message + "\n" + result.raw);
            EXPECT_EQ(errors, "Could not format: " + message + "\n");
        }
    }
}

}  // namespace
}  // namespace generator::test
