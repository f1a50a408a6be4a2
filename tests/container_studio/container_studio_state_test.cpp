/*
 * Checks the container studio's state record: its default values, that copyWith replaces exactly
 * the named fields, and that the provider holding the record notifies listeners on every update.
 * fields() flattens a record into its seven values in constructor order, so whole records compare
 * in one expression and the parameterised cases can name a field by its index.
 */
#include <gtest/gtest.h>

#include <array>

#include "provider/provider_container.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/container_studio_state.h"

namespace {

using State = ContainerStudioState;

// The seven fields in the record's order.
std::array<double, 7> fields(const State& s) {
    return {s.height(),       s.width(),   s.borderRadius(), s.blurRadius(),
            s.spreadRadius(), s.offsetX(), s.offsetY()};
}

TEST(ContainerStudioStateTest, StartsWithTheInitialBox) {
    // Height 100, width 200, radius 20, and no blur, spread or offset.
    EXPECT_EQ(fields(State()), (std::array<double, 7>{100, 200, 20, 0, 0, 0, 0}));
    provider::ProviderContainer container;
    // A fresh container's provider starts from the same default record.
    EXPECT_EQ(fields(container.read(containerStateProvider)), fields(State()));
}

TEST(ContainerStudioStateTest, CopyWithoutArgumentsKeepsEveryValue) {
    const State s(1.5, 2.5, 3.5, 4.5, 5.5, -6.5, -7.5);
    EXPECT_EQ(fields(s.copyWith()), fields(s));
}

struct CopyCase {
    const char* name;
    State::Changes changes;
    // Must be the changed field's position in fields(), since the test writes the new value at
    // that index.
    int field;  // index into fields()
};

class CopyWithTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyWithTest, ReplacesOnlyTheGivenField) {
    const State s(1, 2, 3, 4, 5, 6, 7);
    std::array<double, 7> expected = fields(s);
    // 57.23 differs from each of 1 to 7, so a change that lands on the wrong field fails the
    // comparison.
    expected[GetParam().field] = 57.23;
    EXPECT_EQ(fields(s.copyWith(GetParam().changes)), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, CopyWithTest,
                         testing::Values(CopyCase{"Height", {.height = 57.23}, 0},
                                         CopyCase{"Width", {.width = 57.23}, 1},
                                         CopyCase{"BorderRadius", {.borderRadius = 57.23}, 2},
                                         CopyCase{"BlurRadius", {.blurRadius = 57.23}, 3},
                                         CopyCase{"SpreadRadius", {.spreadRadius = 57.23}, 4},
                                         CopyCase{"OffsetX", {.offsetX = 57.23}, 5},
                                         CopyCase{"OffsetY", {.offsetY = 57.23}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContainerStudioStateTest, EveryReplacementNotifiesEvenWithTheSameValues) {
    provider::ProviderContainer container;
    int notified = 0;
    const auto subscription = container.listen(containerStateProvider, [&notified] { ++notified; });
    auto& cell = container.notifier(containerStateProvider);
    // copyWith with no changes yields an equal record, yet it still counts as a notification, so
    // the count is 2 rather than 1.
    cell.update([](const State& old) { return old.copyWith(); });
    cell.update([](const State& old) { return old.copyWith({.height = 57.23}); });
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(container.read(containerStateProvider).height(), 57.23);
}

}  // namespace
