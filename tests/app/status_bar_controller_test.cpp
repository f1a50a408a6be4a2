/*
 * Tests statusBarController, which keeps one status and message per ProviderContainer. For ok and
 * loading, updateState gives a fixed message and ignores any message passed. For error it keeps
 * the given message, even an empty one, and uses a generic text only when none is given. Each call
 * notifies listeners, even when nothing changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "shell/status_bar_controller.h"

namespace {

TEST(StatusBarControllerTest, StartsOkWithOK) {
    provider::ProviderContainer container;
    // A fresh container already holds ok with message OK, before any update.
    const StatusBarState& state = container.read(statusBarController);
    EXPECT_EQ(state.message().toStdString(), "OK");
    EXPECT_EQ(state.status(), ToolStatus::ok);
}

struct UpdateCase {
    const char* name;
    ToolStatus status;
    // nullopt makes the call pass no message, which differs from passing an empty one.
    std::optional<const char*> message;
    const char* expectedMessage;
};

class UpdateStateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateStateTest, BuildsTheStateFromStatusAndMessage) {
    const UpdateCase& c = GetParam();
    provider::ProviderContainer container;
    // Start from a state unlike any expected one, so each case shows its own result.
    container.notifier(statusBarController).updateState(ToolStatus::error, QStringLiteral("x"));

    std::optional<QString> message;
    if (c.message) {
        message = QString::fromUtf8(*c.message);
    }
    container.notifier(statusBarController).updateState(c.status, message);

    const StatusBarState& state = container.read(statusBarController);
    EXPECT_EQ(state.message().toStdString(), c.expectedMessage);
    EXPECT_EQ(state.status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateStateTest,
    ::testing::Values(
        UpdateCase{"OkNoMessage", ToolStatus::ok, std::nullopt, "OK"},
        UpdateCase{"OkIgnoresMessage", ToolStatus::ok, "done", "OK"},
        UpdateCase{"LoadingNoMessage", ToolStatus::loading, std::nullopt, "loading"},
        UpdateCase{"LoadingIgnoresMessage", ToolStatus::loading, "busy", "loading"},
        UpdateCase{"ErrorNoMessage", ToolStatus::error, std::nullopt, "Something went wrong"},
        UpdateCase{"ErrorEmptyMessageKept", ToolStatus::error, "", ""},
        UpdateCase{"ErrorMessage", ToolStatus::error, "Error requesting http://x.invalid",
                   "Error requesting http://x.invalid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusBarControllerTest, EveryReportNotifiesEvenWhenRepeated) {
    provider::ProviderContainer container;
    int notifications = 0;
    auto sub = container.listen(statusBarController, [&] { ++notifications; });

    auto& controller = container.notifier(statusBarController);
    controller.updateState(ToolStatus::ok);
    controller.updateState(ToolStatus::ok);
    controller.updateState(ToolStatus::loading);
    controller.updateState(ToolStatus::loading, QStringLiteral("ignored"));
    // Repeating the same status still notifies, so four calls give four notifications.
    EXPECT_EQ(notifications, 4);
}

// Only the last report counts: loading, then ok, then error leaves the error and its message.
TEST(StatusBarControllerTest, FailedOperationEndsAtItsError) {
    provider::ProviderContainer container;
    auto& controller = container.notifier(statusBarController);
    controller.updateState(ToolStatus::loading);
    controller.updateState(ToolStatus::ok);
    controller.updateState(ToolStatus::error, QStringLiteral("Error requesting u"));

    const StatusBarState& state = container.read(statusBarController);
    EXPECT_EQ(state.status(), ToolStatus::error);
    EXPECT_EQ(state.message().toStdString(), "Error requesting u");
}

TEST(StatusBarControllerTest, OneStatusPerContainerKeptWithoutWatchers) {
    provider::ProviderContainer container;
    container.notifier(statusBarController).updateState(ToolStatus::loading);
    // The same notifier is returned on each request, and its state persists with no listener
    // attached.
    EXPECT_EQ(&container.notifier(statusBarController), &container.notifier(statusBarController));
    EXPECT_EQ(container.read(statusBarController).status(), ToolStatus::loading);
}

}  // namespace
