/*
 * Pins down the text generataCode produces for a state: a seventeen-line snippet with fixed
 * indentation, in which each value appears as its ceiling with one decimal. kInitialSnippet is the
 * reference for the default record. The parameterised cases change one field and check that only
 * the line showing it differs. A last test uses seven distinct values to check which field feeds
 * which line.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "tools/container_studio/container_studio_state.h"
#include "tools/container_studio/generata_code.h"

namespace {

using State = ContainerStudioState;

// The snippet of the initial box, line by line: leading blanks, then text.
const QString kInitialSnippet =
    QStringList{
        QString(8, u' ') + "Container(",
        QString(10, u' ') + "height: 100.0,",
        QString(10, u' ') + "width: 200.0,",
        QString(10, u' ') + "decoration: BoxDecoration(",
        QString(12, u' ') + "color: Colors.blue,",
        QString(12, u' ') + "borderRadius: BorderRadius.circular(20.0),",
        QString(12, u' ') + "boxShadow: [",
        QString(14, u' ') + "BoxShadow(",
        QString(16, u' ') + "color: Colors.grey,",
        QString(16, u' ') + "offset: Offset(0.0, 0.0),",
        QString(16, u' ') + "blurRadius: 0.0,",
        QString(16, u' ') + "spreadRadius: 0.0,",
        QString(14, u' ') + ")",
        QString(12, u' ') + "]",
        QString(10, u' ') + "),",
        QString(8, u' ') + "),",
        QString(6, u' '),
    }
        .join(u'\n');

TEST(GenerataCodeTest, InitialBoxGivesTheSeventeenLines) {
    const QString snippet = generataCode(State());
    EXPECT_EQ(snippet, kInitialSnippet);
    // Splitting on newline gives 17 pieces: 16 lines of text and a final piece of six spaces after
    // the last break.
    EXPECT_EQ(snippet.split(u'\n').size(), 17);
    EXPECT_TRUE(snippet.endsWith(QStringLiteral("\n      ")));
}

struct ValueCase {
    const char* name;
    State::Changes changes;
    // 1-based, so the test reads lines[line - 1].
    int line;  // 1-based line of the snippet that shows the value
    const char* expected;
};

class GenerataCodeValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(GenerataCodeValueTest, WritesTheCeilingWithOneDecimal) {
    const ValueCase& c = GetParam();
    // The change is applied to the default record, so every other field keeps its default.
    const QStringList lines = generataCode(State().copyWith(c.changes)).split(u'\n');
    // With a different count the line indices would point at the wrong text, so the test stops
    // here.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[c.line - 1].trimmed(), QString::fromLatin1(c.expected));
    // Everything else stays as for the initial box.
    const QStringList initial = kInitialSnippet.split(u'\n');
    for (int i = 0; i < 17; ++i) {
        if (i != c.line - 1) {
            // Compared untrimmed, so the indentation of every other line is checked too, while the
            // changed line is trimmed.
            EXPECT_EQ(lines[i], initial[i]) << "line " << i + 1;
        }
    }
}

// Ceiling examples: 57.2 and 57.01 give 58.0 and 20.000001 gives 21.0, while an exact 20 stays
// 20.0; -12.7 rounds up to -12.0, and -0.4 and -0.999 round up to a negative zero, written -0.0.
INSTANTIATE_TEST_SUITE_P(
    Values, GenerataCodeValueTest,
    testing::Values(
        ValueCase{"FractionRoundsUp", {.height = 57.2}, 2, "height: 58.0,"},
        ValueCase{"SmallFractionRoundsUp", {.height = 57.01}, 2, "height: 58.0,"},
        ValueCase{
            "NegativeRoundsTowardsZero", {.offsetX = -12.7}, 10, "offset: Offset(-12.0, 0.0),"},
        ValueCase{"NegativeZero", {.offsetX = -0.4}, 10, "offset: Offset(-0.0, 0.0),"},
        ValueCase{"NegativeZeroY", {.offsetY = -0.999}, 10, "offset: Offset(0.0, -0.0),"},
        ValueCase{
            "WholeStays", {.borderRadius = 20}, 6, "borderRadius: BorderRadius.circular(20.0),"},
        ValueCase{"JustAboveWhole", {.width = 20.000001}, 3, "width: 21.0,"},
        // The ends of every slider's range.
        ValueCase{"HeightMin", {.height = 20}, 2, "height: 20.0,"},
        ValueCase{"HeightMax", {.height = 200}, 2, "height: 200.0,"},
        ValueCase{"WidthMin", {.width = 20}, 3, "width: 20.0,"},
        ValueCase{"WidthMax", {.width = 200}, 3, "width: 200.0,"},
        ValueCase{"RadiusMin", {.borderRadius = 0}, 6, "borderRadius: BorderRadius.circular(0.0),"},
        ValueCase{
            "RadiusMax", {.borderRadius = 100}, 6, "borderRadius: BorderRadius.circular(100.0),"},
        ValueCase{"BlurMax", {.blurRadius = 50}, 11, "blurRadius: 50.0,"},
        ValueCase{"SpreadMax", {.spreadRadius = 50}, 12, "spreadRadius: 50.0,"},
        ValueCase{"OffsetXMin", {.offsetX = -50}, 10, "offset: Offset(-50.0, 0.0),"},
        ValueCase{"OffsetXMax", {.offsetX = 50}, 10, "offset: Offset(50.0, 0.0),"},
        ValueCase{"OffsetYMin", {.offsetY = -50}, 10, "offset: Offset(0.0, -50.0),"},
        ValueCase{"OffsetYMax", {.offsetY = 50}, 10, "offset: Offset(0.0, 50.0),"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GenerataCodeTest, ValuesAppearInTheOrderOfTheSource) {
    // Seven different values: each must land on its own line, in the order
    // height, width, radius, offset x and y, blur, spread.
    const State s(1.2, 2.2, 3.2, 4.2, 5.2, 6.2, 7.2);
    const QStringList lines = generataCode(s).split(u'\n');
    // Indices here are 0-based: lines[1] is the snippet's second line, the first after Container(.
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("height: 2.0,"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("width: 3.0,"));
    EXPECT_EQ(lines[5].trimmed(), QStringLiteral("borderRadius: BorderRadius.circular(4.0),"));
    // Offset takes the last two constructor arguments, 6.2 and 7.2, whose ceilings are 7.0 and
    // 8.0, though it comes before blur and spread in the snippet.
    EXPECT_EQ(lines[9].trimmed(), QStringLiteral("offset: Offset(7.0, 8.0),"));
    // Blur and spread are the fourth and fifth constructor arguments, 4.2 and 5.2, so they show as
    // 5.0 and 6.0.
    EXPECT_EQ(lines[10].trimmed(), QStringLiteral("blurRadius: 5.0,"));
    EXPECT_EQ(lines[11].trimmed(), QStringLiteral("spreadRadius: 6.0,"));
}

}  // namespace
