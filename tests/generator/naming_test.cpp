// Class names, camel case, innermost element types and the debug text.

#include <gtest/gtest.h>

#include "generator/class_code_emitter.h"
#include "generator/class_collection.h"
#include "generator/class_naming.h"
#include "generator/console.h"
#include "generator/string_extension.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

struct CamelCase {
    const char* text;
    const char* upper;
    const char* lower;
};

class CamelCaseTest : public testing::TestWithParam<CamelCase> {};

TEST_P(CamelCaseTest, UpperAndLower) {
    // Upper and lower forms differ only in the first character.
    EXPECT_EQ(StringExtension::upperCamel(GetParam().text), GetParam().upper);
    EXPECT_EQ(StringExtension::lowerCamel(GetParam().text), GetParam().lower);
}

// Underscore, hyphen, space and dot split words, and each word's first letter is raised. Existing
// capitals stay, so "ID" gives "iD" in lower form. Digits are kept. Non-ASCII characters are
// dropped, and "_" and "" give empty results.
INSTANTIATE_TEST_SUITE_P(
    Table, CamelCaseTest,
    testing::Values(CamelCase{"user_name", "UserName", "userName"},
                    CamelCase{"first-name", "FirstName", "firstName"}, CamelCase{"ID", "ID", "iD"},
                    CamelCase{"_id", "Id", "id"}, CamelCase{"2nd place", "2ndPlace", "2ndPlace"},
                    CamelCase{"userName", "UserName", "userName"}, CamelCase{"a.b.c", "ABC", "aBC"},
                    CamelCase{"日本x語", "X", "x"}, CamelCase{"_", "", ""}, CamelCase{"", "", ""}));

std::vector<std::string> classNames(const std::string& raw) {
    std::vector<std::string> names;
    // Same scan as in the collection test: the name runs from after "class " to the next space.
    for (std::size_t at = raw.find("class "); at != std::string::npos;
         at = raw.find("class ", at + 1)) {
        const std::size_t end = raw.find(' ', at + 6);
        names.push_back(raw.substr(at + 6, end - at - 6));
    }
    return names;
}

struct NamingCase {
    const char* json;
    const char* root;
    std::vector<std::string> names;
};

class ClassNameTest : public testing::TestWithParam<NamingCase> {};

TEST_P(ClassNameTest, NamesFollowTheKeysAboveEachClass) {
    const Generation g = generateRaw(GetParam().json, GetParam().root);
    EXPECT_EQ(classNames(g.result.raw), GetParam().names);
}

// A class name joins the root name with the upper-camel keys on the path to it. A top-level list
// adds "Value" for its element, while nested lists inside "m" take "RootM". The root class keeps
// "my_root" as written, but it is upper-camel-cased inside the names of other classes.
INSTANTIATE_TEST_SUITE_P(
    Examples, ClassNameTest,
    testing::Values(NamingCase{R"({"owner":{"home_address":{"x":1}},"items":[{"y":1}]})",
                               "Shop",
                               {"Shop", "ShopOwner", "ShopOwnerHomeAddress", "ShopItems"}},
                    NamingCase{R"([{"y":1}])", "Shop", {"Shop", "ShopValue"}},
                    NamingCase{R"([{"a": {"b": 1}}])", "Root", {"Root", "RootValue", "RootValueA"}},
                    NamingCase{R"({"x": {"y": 1}})", "my_root", {"my_root", "MyRootX"}},
                    NamingCase{R"({"m": [[{"y": 1}]]})", "Root", {"Root", "RootM"}}));

TEST(ClassNameTest, PrefixAndSuffixDecorateEveryClassButTheRoot) {
    // Prefix "My" and suffix "Dto" decorate the collected classes and every reference to them. The
    // root class "Demo" stays bare.
    const Generation g =
        generateRaw(R"({"owner":{"id":1},"items":[{"n":1}]})", "Demo", "My", "Dto");
    EXPECT_EQ(classNames(g.result.raw),
              (std::vector<std::string>{"Demo", "MyDemoOwnerDto", "MyDemoItemsDto"}));
    EXPECT_NE(g.result.raw.find("MyDemoOwnerDto? owner;List<MyDemoItemsDto>? items;"),
              std::string::npos);
}

TEST(ClassNameTest, AffixCallbackSeesTheUndecoratedName) {
    auto seen = std::make_shared<std::vector<std::string>>();
    auto affix = std::make_shared<const NameAffix>(
        [seen](const std::string& name, bool prefix) -> std::optional<std::string> {
            seen->push_back(name + (prefix ? ":prefix" : ":suffix"));
            return prefix ? std::optional<std::string>("P") : std::nullopt;
        });
    JsonDecoder::Result decoded = JsonDecoder::decode(R"({"a":{"b":{"c":1}}})", affix);
    JsonDef document(affix, decoded.root, std::string("Top"));
    const ValueDef& root = *document.summarizeStruct();
    const ClassCollection collection(root);
    ClassNaming naming(root, collection);
    // The nested class is built from the undecorated "TopAB", not from the prefixed name of its
    // parent, so only one "P" appears.
    EXPECT_EQ(naming.className(member(member(root, "a"), "b")), "PTopAB");
    EXPECT_EQ(naming.className(root), "Top");
    // The callback is asked for the prefix before the suffix of each class, and never for the
    // root.
    EXPECT_EQ(*seen, (std::vector<std::string>{"TopA:prefix", "TopA:suffix", "TopAB:prefix",
                                               "TopAB:suffix"}));
}

TEST(ClassNameTest, RootWithoutNameIsRoot) {
    auto affix = std::make_shared<const NameAffix>();
    JsonDecoder::Result decoded = JsonDecoder::decode(R"({"a":{"b":1}})", affix);
    // With no root name given, the root class falls back to "Root", and child names are built from
    // it.
    JsonDef document(affix, decoded.root, std::nullopt);
    const ValueDef& root = *document.summarizeStruct();
    const ClassCollection collection(root);
    ClassNaming naming(root, collection);
    EXPECT_EQ(naming.className(root), "Root");
    EXPECT_EQ(naming.className(member(root, "a")), "RootA");
}

struct InnerCase {
    const char* json;  // a document {"m": ...}
    ClassType type;
    const char* name;
};

class ListInnerTest : public testing::TestWithParam<InnerCase> {};

TEST_P(ListInnerTest, InnermostElement) {
    auto affix = std::make_shared<const NameAffix>();
    JsonDecoder::Result decoded = JsonDecoder::decode(GetParam().json, affix);
    JsonDef document(affix, decoded.root, std::string("Root"));
    Console console([](std::string_view) {}, [](std::string_view) {});
    ClassCodeEmitter emitter(document, console);
    const std::optional<ListInner> inner =
        emitter.listInnerType(member(*document.summarizeStruct(), "m"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->type, GetParam().type);
    EXPECT_EQ(inner->name, GetParam().name);
}

// Nested lists of ints settle to "int". A list mixing scalars with an object becomes "dynamic". An
// object element is named by its class. In the last row, the element of "m" matches the earlier
// structure of "k", so it reuses "RootK".
INSTANTIATE_TEST_SUITE_P(
    Lists, ListInnerTest,
    testing::Values(InnerCase{R"({"m":[[1],[2]]})", ClassType::Int, "int"},
                    InnerCase{R"({"m":[[[true]]]})", ClassType::Bool, "bool"},
                    InnerCase{R"({"m":[1, "x", {}]})", ClassType::Dynamic, "dynamic"},
                    InnerCase{R"({"m":[[1, {}]]})", ClassType::Dynamic, "dynamic"},
                    InnerCase{R"({"m":[[{"a":1}]]})", ClassType::Object, "RootM"},
                    InnerCase{R"({"k":{"a":1},"m":[{"a":2}]})", ClassType::Object, "RootK"}));

TEST(StructStringTest, IndentsByDepthAndLabelsKeys) {
    const NodePtr root = summarized(R"({"a":1,"b":[2.5],"c":{"d":"x","e":null},"f":[]})");
    // Two spaces of indent per depth level. A member's key follows its type in parentheses.
    // Siblings are separated by commas. An empty list prints "[]" with element type dynamic.
    EXPECT_EQ(root->structString(),
              "Map {\n"
              "  int(a) 1,\n"
              "  List<double>(b) [\n"
              "    double 2.5\n"
              "  ],\n"
              "  Map(c) {\n"
              "    String(d) x,\n"
              "    dynamic(e) null\n"
              "  },\n"
              "  List<dynamic>(f) []\n"
              "}");
    // Printed alone, the member keeps the indent of its depth 1.
    EXPECT_EQ(member(*root, "c").structString(),
              "  Map(c) {\n    String(d) x,\n    dynamic(e) null\n  }");
}

TEST(StructStringTest, DoublesPrintLikeDart) {
    const NodePtr root = summarized(R"([1.0, 1e21, 1.5e-7, 0.000001, 123.456, -2E3])");
    // The list merges to one element; check the scalar text through the raw values instead.
    EXPECT_EQ(scalarText(ValueDef::Scalar(1.0)), "1.0");
    // The values switch to exponent form at 1e21, while 1e20 prints in full with ".0". Among small
    // values, 1.5e-7 uses an exponent but 0.000001 does not. Whole doubles keep ".0", while
    // integers print bare.
    EXPECT_EQ(scalarText(ValueDef::Scalar(1e21)), "1e+21");
    EXPECT_EQ(scalarText(ValueDef::Scalar(1e20)), "100000000000000000000.0");
    EXPECT_EQ(scalarText(ValueDef::Scalar(1.5e-7)), "1.5e-7");
    EXPECT_EQ(scalarText(ValueDef::Scalar(0.000001)), "0.000001");
    EXPECT_EQ(scalarText(ValueDef::Scalar(123.456)), "123.456");
    EXPECT_EQ(scalarText(ValueDef::Scalar(-2000.0)), "-2000.0");
    EXPECT_EQ(scalarText(ValueDef::Scalar(std::int64_t{-7})), "-7");
    EXPECT_EQ(root->listType, ClassType::Double);
}

}  // namespace
}  // namespace generator::test
