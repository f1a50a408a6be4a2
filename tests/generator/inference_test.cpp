// The inferred model: types, merging of list elements, settling of "Null", class collection.

#include <gtest/gtest.h>

#include "generator/class_collection.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

// Each row gives two optional types and the merge it must produce. Int and Double widen to Double
// in either order. Bool with a number, or anything with String, gives String. A List or Object
// against any other kind gives Dynamic, and Dynamic absorbs the rest. Null yields to the other
// side, even when that side is absent, while an absent first side yields to the second. So absent
// plus Null is Null, but Null plus absent stays absent.
TEST(MergeTypeTest, FollowsTheRulesInOrder) {
    using T = ClassType;
    // The fields are optional so that a row can express an absent operand as well as a present
    // type.
    struct Case {
        std::optional<T> a, b, expected;
    };
    const Case cases[] = {
        {T::Int, T::Double, T::Double},        {T::Double, T::Int, T::Double},
        {T::Int, T::Bool, T::String},          {T::Bool, T::Double, T::String},
        {T::String, T::Int, T::String},        {T::Bool, T::String, T::String},
        {T::Int, T::List, T::Dynamic},         {T::Object, T::String, T::Dynamic},
        {T::List, T::Object, T::Dynamic},      {T::Dynamic, T::Int, T::Dynamic},
        {T::Null, T::List, T::List},           {T::Object, T::Null, T::Object},
        {T::List, T::List, T::List},           {std::nullopt, T::Int, T::Int},
        {T::Null, std::nullopt, std::nullopt}, {std::nullopt, T::Null, T::Null},
    };
    for (const Case& c : cases) {
        // The streamed text names the failing pair and writes "absent" for an empty optional, so a
        // failure points at its row.
        EXPECT_EQ(mergeType(c.a, c.b), c.expected)
            << (c.a ? typeName(*c.a) : "absent") << " + " << (c.b ? typeName(*c.b) : "absent");
    }
}

struct ElementTypeCase {
    const char* json;  // a document {"m": ...}
    ClassType elementType;
    // False where no element survives summarizing: an empty list, or an Object mixed with a scalar
    // in either order.
    bool hasElement;
};

class ElementTypeTest : public testing::TestWithParam<ElementTypeCase> {};

TEST_P(ElementTypeTest, ListMemberSettlesToElementType) {
    // summarized returns null when the document does not decode, so the assertion keeps the later
    // dereferences from running on null.
    const NodePtr root = summarized(GetParam().json);
    ASSERT_TRUE(root);
    const ValueDef& list = member(*root, "m");
    EXPECT_EQ(list.type, ClassType::List);
    EXPECT_EQ(list.listType, GetParam().elementType);
    EXPECT_EQ(list.firstElement() != nullptr, GetParam().hasElement);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ElementTypeTest,
    testing::Values(ElementTypeCase{R"({"m":[]})", ClassType::Dynamic, false},
                    ElementTypeCase{R"({"m":[1, 2.5]})", ClassType::Double, true},
                    ElementTypeCase{R"({"m":[1, "a"]})", ClassType::String, true},
                    ElementTypeCase{R"({"m":[true, 1]})", ClassType::String, true},
                    ElementTypeCase{R"({"m":[1, {"a": 1}]})", ClassType::Dynamic, false},
                    ElementTypeCase{R"({"m":[null, 1]})", ClassType::Int, true},
                    // The one null element is kept, although the element type is "dynamic".
                    ElementTypeCase{R"({"m":[null]})", ClassType::Dynamic, true},
                    ElementTypeCase{R"({"m":[[1], [2.5]]})", ClassType::List, true},
                    ElementTypeCase{R"({"m":[{"a": 1}, 5]})", ClassType::Dynamic, false}));

// A member that is only null, and a list holding only nulls, both settle to Dynamic rather than
// staying Null.
TEST(InferenceTest, NullMemberEndsDynamic) {
    const NodePtr root = summarized(R"({"a": null, "b": [null, null]})");
    EXPECT_EQ(member(*root, "a").type, ClassType::Dynamic);
    EXPECT_EQ(member(*root, "b").listType, ClassType::Dynamic);
}

TEST(InferenceTest, ElementObjectsMergeMemberByMemberInOrder) {
    // The two element objects merge member by member: "a" is Int then Double and becomes Double,
    // and "b", present only in the second element, keeps String.
    const NodePtr root = summarized(R"({"m":[{"a": 1}, {"a": 2.5, "b": "x"}]})");
    const ValueDef* element = member(*root, "m").firstElement();
    ASSERT_TRUE(element);
    // The merged element holds the union of the members, with "a" first because it appeared first.
    ASSERT_EQ(element->memberMap()->size(), 2u);
    EXPECT_EQ(*element->memberMap()->members()[0].key, "a");
    EXPECT_EQ(element->memberMap()->members()[0].node->type, ClassType::Double);
    EXPECT_EQ(*element->memberMap()->members()[1].key, "b");
    EXPECT_EQ(element->memberMap()->members()[1].node->type, ClassType::String);
}

TEST(InferenceTest, NestedListsMergeInnerElementTypes) {
    const NodePtr root = summarized(R"({"m":[[1], [2.5]]})");
    const ValueDef* inner = member(*root, "m").firstElement();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->listType, ClassType::Double);
}

// Integer literals stay Int while they fit in 64 bits. "e" is the largest such value and "h" the
// smallest, and "-0" also stays Int. One past the maximum ("f") or far beyond it ("g") becomes
// Double, as does any fraction ("1.0") or exponent ("1e2").
TEST(InferenceTest, NumbersAreIntegersUnlessWrittenWithFractionOrExponent) {
    const NodePtr root = summarized(
        R"({"a":1,"b":1.0,"c":1e2,"d":-0,"e":9223372036854775807,"f":9223372036854775808,)"
        R"("g":123456789012345678901234567890,"h":-9223372036854775808})");
    EXPECT_EQ(member(*root, "a").type, ClassType::Int);
    EXPECT_EQ(member(*root, "b").type, ClassType::Double);
    EXPECT_EQ(member(*root, "c").type, ClassType::Double);
    EXPECT_EQ(member(*root, "d").type, ClassType::Int);
    EXPECT_EQ(member(*root, "e").type, ClassType::Int);
    EXPECT_EQ(member(*root, "f").type, ClassType::Double);
    EXPECT_EQ(member(*root, "g").type, ClassType::Double);
    EXPECT_EQ(member(*root, "h").type, ClassType::Int);
}

TEST(InferenceTest, RepeatedMemberNameKeepsFirstPositionAndLastValue) {
    // The second "a" replaces the value but not the position, so there are two members rather than
    // three, and "a" at index 0 carries String from its last occurrence.
    const NodePtr root = summarized(R"({"a":1,"b":true,"a":"x"})");
    const auto& members = root->memberMap()->members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(*members[0].key, "a");
    EXPECT_EQ(members[0].node->type, ClassType::String);
}

TEST(InferenceTest, EveryNodeHasItsParentInTheSummarizedTree) {
    // The two elements of "m" merge, so the one element checked here is the merged node, and the
    // parent links must point into the summarized tree.
    const NodePtr root = summarized(R"({"m":[{"a":{"b":[1]}}, {"a":{"b":[2],"c":null}}]})");
    const ValueDef& list = member(*root, "m");
    EXPECT_EQ(list.parent, root.get());
    const ValueDef* element = list.firstElement();
    EXPECT_EQ(element->parent, &list);
    const ValueDef& a = member(*element, "a");
    EXPECT_EQ(a.parent, element);
    EXPECT_EQ(member(a, "c").parent, &a);
    // The expected depth of 5 equals the number of steps from the root: "m", its element, "a",
    // "b", then the element of "b".
    EXPECT_EQ(member(a, "b").firstElement()->depth(), 5);
    EXPECT_TRUE(member(a, "b").firstElement()->isListRoot() == false);
}

struct CollectionCase {
    const char* json;
    // Classes expected after the root class, in the order they appear in the generated text.
    std::vector<std::string> classes;  // class names in collection order
};

class CollectionTest : public testing::TestWithParam<CollectionCase> {};

TEST_P(CollectionTest, KeepsTheFirstObjectOfEachStructure) {
    // The collection is read back from the generated Dart text. Each occurrence of "class " is
    // followed by a name that runs up to the next space.
    const Generation g = generateRaw(GetParam().json);
    std::vector<std::string> classes;
    const std::string& raw = g.result.raw;
    // Searching again from at + 1 visits each occurrence once, and + 6 skips the six characters of
    // "class ".
    for (std::size_t at = raw.find("class "); at != std::string::npos;
         at = raw.find("class ", at + 1)) {
        const std::size_t end = raw.find(' ', at + 6);
        classes.push_back(raw.substr(at + 6, end - at - 6));
    }
    ASSERT_FALSE(classes.empty());
    // The root class always comes first, so it is checked and then removed before the rest are
    // compared.
    EXPECT_EQ(classes.front(), "Root");
    classes.erase(classes.begin());
    EXPECT_EQ(classes, GetParam().classes);
}

// Objects with the same member names and types share the first class, whatever the member order. A
// different type or member set gives a new class. In the second row, "d" inside "c" matches RootA,
// so no extra class appears. Objects inside the mixed list in the eighth row give no class,
// because the merged list keeps no element.
INSTANTIATE_TEST_SUITE_P(
    Structures, CollectionTest,
    testing::Values(CollectionCase{R"({"a": {"x": 1}, "b": {"x": 2}})", {"RootA"}},
                    CollectionCase{R"({"a": {"x": 1}, "b": {"x": 2}, "c": {"d": {"x": 3}}})",
                                   {"RootA", "RootC"}},
                    CollectionCase{R"({"a": {"x": 1}, "b": {"x": "s"}})", {"RootA", "RootB"}},
                    CollectionCase{R"({"a": {"x": 1}, "b": {"x": 1, "y": 2}})", {"RootA", "RootB"}},
                    CollectionCase{R"({"a": {"x": 1, "y": 2}, "b": {"y": 3, "x": 4}})", {"RootA"}},
                    // A list without element matches any list under the same key.
                    CollectionCase{R"({"a": {"l": []}, "b": {"l": [1]}})", {"RootA"}},
                    CollectionCase{R"({"a": {"l": [1]}, "b": {"l": ["s"]}})", {"RootA", "RootB"}},
                    CollectionCase{R"({"m": [1, {"a": {"x": 1}}]})", {}},
                    CollectionCase{R"({"m": [{"a": 1}], "n": {"a": 2}})", {"RootM"}}));

TEST(CollectionTest, DuplicateStructureUsesTheFirstClass) {
    const Generation g = generateRaw(R"({"a": {"x": 1}, "b": {"x": 2}})");
    // The field for "b" is typed with the first class. The two spaces after "?" are part of the
    // text being matched.
    EXPECT_NE(g.result.raw.find("RootA? a;RootA? b;"), std::string::npos);
    EXPECT_NE(g.result.raw.find("b = json['b'] != null ?  RootA.fromJson(json['b']) : null;"),
              std::string::npos);
}

TEST(CollectionTest, IosLinesAreReportedOnEveryLookup) {
    // Collecting the list's element compares its member "b" with the entry keyed "ios": one line
    // per computation of the collection. The root looks up the element class three times (field,
    // fromJson, toJson), generation reads the collection once, and the element class looks up its
    // two object members twice each (field and fromJson): 3 + 1 + 4 computations.
    const Generation g = generateRaw(R"({"l":[{"ios":{"a":1},"b":{"c":1}}]})");
    // All 8 lines are this exact text; the console text is compared byte for byte.
    EXPECT_EQ(g.console, std::vector<std::string>(8, "ios檢查結果: false"));
}

TEST(CollectionTest, NoIosLinesOutsideListElements) {
    // The "ios" key is at the root, not inside a list element, so the console must stay empty.
    const Generation g = generateRaw(R"({"ios":{"a":1},"b":{"c":1},"d":{"a":2}})");
    EXPECT_TRUE(g.console.empty());
}

TEST(CollectionTest, RootIsNeverCollectedAndScalarsGiveNothing) {
    // A scalar, a list of numbers and a single flat object each leave the collection empty. The
    // root object itself is never an entry. Every one of these documents decodes, so root is not
    // null.
    for (const char* json : {"5", "\"x\"", "true", "null", "[1,2]", "{\"a\":1}"}) {
        const NodePtr root = summarized(json);
        ClassCollection collection(*root);
        EXPECT_TRUE(collection.entries().empty()) << json;
    }
}

}  // namespace
}  // namespace generator::test
