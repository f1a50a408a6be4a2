#include <gtest/gtest.h>

#include <climits>

#include "shell/tool_table.h"

namespace {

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
