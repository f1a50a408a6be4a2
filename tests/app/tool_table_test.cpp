/*
 * Checks how the shell maps a chosen option index to the tool screen it shows, and how
 * openToolWithInput hands text to a tool through a provider container. Indexes 0 to 4 map in order
 * to five tools; -1, one past the last, and the int extremes all fall back to the about screen.
 * The opener tests check the data class generator and four other tools: the generator takes the
 * text, becomes the chosen option and keeps its class name, while the other four return false and
 * leave the option index and the generator's input as they were.
 */
#include <gtest/gtest.h>

#include <climits>

#include "shell/shell_providers.h"
#include "shell/tool_opener.h"
#include "shell/tool_table.h"
#include "tools/class_generator/data_class_providers.h"

namespace {

// One table row: the printable case name, the option index given to shownFor, and the tool
// expected on screen.
struct ShownCase {
    const char* name;
    int toolIndex;
    Tool shown;
};

class ToolShownForTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ToolShownForTest, PicksTheToolAreaScreen) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ToolTable::shownFor(c.toolIndex), c.shown);
}

// The lambda turns each row's name into the test name, so a failure reads as, for example,
// Indexes/ToolShownForTest.FarBelow.
INSTANTIATE_TEST_SUITE_P(
    Indexes, ToolShownForTest,
    ::testing::Values(ShownCase{"NothingChosenYet", -1, Tool::about},
                      ShownCase{"ApiPlayground", 0, Tool::apiPlayground},
                      ShownCase{"DataClassGenerator", 1, Tool::dataClassGenerator},
                      ShownCase{"ContainerStudio", 2, Tool::containerStudio},
                      ShownCase{"Settings", 3, Tool::settings}, ShownCase{"About", 4, Tool::about},
                      ShownCase{"PastTheLast", 5, Tool::about},
                      ShownCase{"FarBelow", INT_MIN, Tool::about},
                      ShownCase{"FarAbove", INT_MAX, Tool::about}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- Handing one tool's output to another

TEST(OpenToolWithInputTest, TheGeneratorTakesTheTextAndIsChosen) {
    provider::ProviderContainer container;
    // The class name is set first so the test can show that the opener replaces only the JSON
    // input and keeps "Shop".
    container.notifier(dataClassStateProvider).update([](const DataClassGenerator& old) {
        return old.copyWith(QStringLiteral("Shop"));
    });
    EXPECT_TRUE(openToolWithInput(container, Tool::dataClassGenerator, QStringLiteral("[1]")));
    // Choosing a tool means the option index provider holds that tool's index in the table.
    EXPECT_EQ(container.read(optionIndexProvider), ToolTable::indexOf(Tool::dataClassGenerator));
    EXPECT_EQ(container.read(dataClassStateProvider).jsonInput(), "[1]");
    EXPECT_EQ(container.read(dataClassStateProvider).className(), "Shop");
}

TEST(OpenToolWithInputTest, AToolThatTakesNoInputIsLeftAlone) {
    for (const Tool tool :
         {Tool::apiPlayground, Tool::containerStudio, Tool::settings, Tool::about}) {
        provider::ProviderContainer container;
        // A fresh container's input, taken before the refused call, so any change made by the call
        // would show.
        const QString sample = container.read(dataClassStateProvider).jsonInput();
        EXPECT_FALSE(openToolWithInput(container, tool, QStringLiteral("{}")));
        // -1 is the nothing-chosen index, which shownFor maps to the about screen.
        EXPECT_EQ(container.read(optionIndexProvider), -1);
        EXPECT_EQ(container.read(dataClassStateProvider).jsonInput(), sample);
    }
}
