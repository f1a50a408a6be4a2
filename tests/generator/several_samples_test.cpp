// Several JSON documents one after another: samples of one structure, merged as list elements.

#include <gtest/gtest.h>

#include "generator_test_support.h"

namespace generator::test {
namespace {

TEST(SeveralSamplesTest, MergeAsTheElementsOfAListDo) {
    // The root class of the documents is the element class of the same documents in a list.
    const std::string documents = R"({"a":1,"o":{"x":1}}
    {"a":2.5,"b":"s","o":{"x":2,"y":[1]}}	{"a":3})";
    const std::string list = "[" + std::string(R"({"a":1,"o":{"x":1}},
    {"a":2.5,"b":"s","o":{"x":2,"y":[1]}},{"a":3})") +
                             "]";
    const NodePtr merged = summarized(documents);
    const NodePtr element = summarized(list)->elements()->front();
    ASSERT_TRUE(merged && element);
    EXPECT_TRUE(merged->isStructSame(*element));
    EXPECT_EQ(member(*merged, "a").type, ClassType::Double);
    EXPECT_EQ(member(*merged, "b").type, ClassType::String);
    EXPECT_TRUE(member(*merged, "b").nullable);  // absent from the first and the last sample
    EXPECT_FALSE(member(*merged, "a").nullable);
    EXPECT_EQ(merged->parent, nullptr);
    EXPECT_FALSE(merged->key);

    const Generation g = generateRaw(documents, "Demo");
    EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::Ok);
    EXPECT_EQ(g.result.raw.rfind("class Demo {\ndouble? a;", 0), 0u) << g.result.raw;
    EXPECT_NE(g.result.raw.find("class DemoO {"), std::string::npos);
}

TEST(SeveralSamplesTest, ListsAndEmptyDocumentsMergeToo) {
    EXPECT_EQ(
        generateRaw("[1] [2.5]", "Demo").result.raw.rfind("class Demo {\nList<double>? value;", 0),
        0u);
    EXPECT_EQ(generateRaw("{}{}", "Demo").result.raw.rfind("class Demo {\n\n\nDemo();", 0), 0u);
    // Different kinds merge into "dynamic", which holds no class.
    for (const char* json : {"{} []", "1 \"x\" {}", "null null"}) {
        const Generation g = generateRaw(json, "Demo");
        EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::Ok) << json;
        EXPECT_EQ(g.result.raw, "") << json;
    }
}

TEST(SeveralSamplesTest, ABrokenSampleIsReportedWhereItBreaks) {
    const Generation g = generateRaw("{\"a\":1}\n{\"a\":2}\n{\"a\":}");
    EXPECT_EQ(g.result.status, DartCodeGenerator::Result::Status::InvalidJson);
    EXPECT_NE(g.result.message.find("line 3, column 6"), std::string::npos) << g.result.message;
    const Generation nul = generateRaw(std::string("{} {}\0", 6));
    EXPECT_EQ(nul.result.status, DartCodeGenerator::Result::Status::InvalidJson);
}

}  // namespace
}  // namespace generator::test
