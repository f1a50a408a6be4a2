/*
 * Tests the DataClassGenerator record: its initial sample, copyWith, equality and hashing, and its
 * map, JSON and text forms. copyWith takes an optional class name first and an optional JSON input
 * second; an empty QString counts as a given value, and a call with no arguments yields an equal
 * record. Records differ when either text differs, even by one space or one letter's case. toMap
 * keeps the order jsonInput, dartOutput, className, and toJson and toString follow that order.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "tools/class_generator/class_generator.h"

namespace {

TEST(DataClassGeneratorTest, InitialRecordHoldsTheFourLineSample) {
    const DataClassGenerator g = DataClassGenerator::initial();
    EXPECT_EQ(g.jsonInput(), QStringLiteral("{\n \"id\":0,\n \"name\":\"quorvane\"\n }"));
    // Four lines come from the three "\n" in the sample, so any change to its line breaks shows
    // here.
    EXPECT_EQ(g.jsonInput().split(u'\n').size(), 4);
    EXPECT_EQ(g.dartOutput(), QString());
    EXPECT_EQ(g.className(), QStringLiteral("QuorvaneClass"));
}

TEST(DataClassGeneratorTest, CopyWithReplacesOnlyWhatIsGiven) {
    const DataClassGenerator g(QStringLiteral("[1]"), QStringLiteral("A"));
    // The first argument of copyWith is the class name: "B" replaces "A" while the input "[1]"
    // stays.
    const DataClassGenerator named = g.copyWith(QStringLiteral("B"));
    EXPECT_EQ(named.jsonInput(), QStringLiteral("[1]"));
    EXPECT_EQ(named.className(), QStringLiteral("B"));
    // std::nullopt skips the class name, so the second argument, the JSON input, is the only one
    // replaced.
    const DataClassGenerator sampled = g.copyWith(std::nullopt, QStringLiteral("{}"));
    EXPECT_EQ(sampled.jsonInput(), QStringLiteral("{}"));
    EXPECT_EQ(sampled.className(), QStringLiteral("A"));
    // An empty text is a value like any other, not "none given".
    EXPECT_EQ(g.copyWith(QString()).className(), QString());
    // With no arguments nothing is replaced, so the copy compares equal to the original.
    EXPECT_EQ(g.copyWith(), g);
    EXPECT_EQ(named.dartOutput(), QString());
}

TEST(DataClassGeneratorTest, EqualityAndHashFollowSampleAndName) {
    const DataClassGenerator a(QStringLiteral("{}"), QStringLiteral("A"));
    const DataClassGenerator same(QStringLiteral("{}"), QStringLiteral("A"));
    EXPECT_EQ(a, same);
    EXPECT_EQ(a.hashCode(), same.hashCode());
    EXPECT_NE(a, DataClassGenerator(QStringLiteral("{} "), QStringLiteral("A")));
    EXPECT_NE(a, DataClassGenerator(QStringLiteral("{}"), QStringLiteral("a")));
    // Swapping the two texts is another record.
    EXPECT_NE(DataClassGenerator(QStringLiteral("x"), QStringLiteral("y")),
              DataClassGenerator(QStringLiteral("y"), QStringLiteral("x")));

    // a and same compare and hash equal, so three records go in and two are stored.
    // std::unordered_set uses std::hash<DataClassGenerator> by default, so this line also needs
    // that specialisation to compile.
    std::unordered_set<DataClassGenerator> set{a, same, a.copyWith(QStringLiteral("B"))};
    EXPECT_EQ(set.size(), 2u);
}

TEST(DataClassGeneratorTest, MapJsonAndTextForms) {
    const DataClassGenerator g = DataClassGenerator::initial();
    const DataClassGenerator::Map map = g.toMap();
    ASSERT_EQ(map.size(), 3);
    EXPECT_EQ(map[0].first, QStringLiteral("jsonInput"));
    EXPECT_EQ(map[1].first, QStringLiteral("dartOutput"));
    EXPECT_EQ(map[2].first, QStringLiteral("className"));
    // The sample is escaped twice here, once as a JSON string and once as a C++ literal, so each
    // newline in the sample appears as \\n and each quote as \\\" in the source.
    EXPECT_EQ(
        g.toJson(),
        QStringLiteral("{\"jsonInput\":\"{\\n \\\"id\\\":0,\\n \\\"name\\\":\\\"quorvane\\\"\\n "
                       "}\",\"dartOutput\":\"\",\"className\":\"QuorvaneClass\"}"));
    // toString follows the map order, and the empty output leaves nothing after "dartOutput: ".
    EXPECT_EQ(DataClassGenerator(QStringLiteral("[]"), QStringLiteral("X")).toString(),
              QStringLiteral("DataClassGenerator(jsonInput: [], dartOutput: , className: X)"));
}

}  // namespace
