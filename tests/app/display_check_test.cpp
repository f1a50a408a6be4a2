/*
 * Checks Startup::hasDisplay against environments built from DISPLAY, WAYLAND_DISPLAY and
 * QT_QPA_PLATFORM. The table expects true for a non-empty DISPLAY, a set WAYLAND_DISPLAY or the
 * offscreen platform, but a platform named xcb or wayland also needs its own variable. The fixture
 * saves the three variables before each case and restores them after.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

#include "shell/startup.h"

namespace {

struct DisplayCase {
    const char* name;
    const char* display;
    const char* waylandDisplay;
    const char* platform;
    bool expected;
};

// Sets the three variables for one case and puts the old values back after.
class DisplayCheckTest : public ::testing::TestWithParam<DisplayCase> {
  protected:
    // saved_ holds one entry per name in this order, and TearDown pairs them by index.
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

    void SetUp() override {
        for (const char* name : kNames) {
            // An unset variable is saved as nullopt, so TearDown unsets it again instead of
            // leaving it set and empty.
            saved_.push_back(qEnvironmentVariableIsSet(name)
                                 ? std::optional<QByteArray>(qgetenv(name))
                                 : std::nullopt);
        }
        const DisplayCase& c = GetParam();
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.waylandDisplay);
        set("QT_QPA_PLATFORM", c.platform);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                qputenv(kNames[i], *saved_[i]);
            } else {
                qunsetenv(kNames[i]);
            }
        }
    }

  private:
    // A null value unsets the variable. An empty string sets it empty, which the table treats as
    // its own case.
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    std::vector<std::optional<QByteArray>> saved_;
};

TEST_P(DisplayCheckTest, TellsWhetherTheToolkitCanStart) {
    EXPECT_EQ(Startup::hasDisplay(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheckTest,
    ::testing::Values(DisplayCase{"Nothing", nullptr, nullptr, nullptr, false},
                      DisplayCase{"EmptyDisplay", "", nullptr, nullptr, false},
                      DisplayCase{"X11", ":0", nullptr, nullptr, true},
                      DisplayCase{"Wayland", nullptr, "wayland-0", nullptr, true},
                      DisplayCase{"Offscreen", nullptr, nullptr, "offscreen", true},
                      DisplayCase{"XcbWithoutDisplay", nullptr, "wayland-0", "xcb", false},
                      DisplayCase{"WaylandWithoutDisplay", ":0", nullptr, "wayland", false},
                      DisplayCase{"XcbWithDisplay", ":1", nullptr, "xcb", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
