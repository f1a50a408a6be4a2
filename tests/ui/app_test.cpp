#include <gtest/gtest.h>

#include <QSettings>

#include "app.h"
#include "providers/common_providers.h"
#include "resource/app_colors.h"
#include "screenshot.h"
#include "ui_test_support.h"
#include "widget/app_header.h"
#include "widget/status_bar/status_bar.h"
#include "widget/tool_navigator.h"
#include "widget/tool_view.h"

namespace {

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { ui_test::clearPreferences(); }
};

TEST_F(AppTest, BandsFillTheWindowExactly) {
    provider::ProviderContainer container;
    App app(container);
    app.resize(1100, 700);
    app.show();
    ui_test::settle();

    EXPECT_EQ(app.header()->geometry(), QRect(0, 0, 1100, 30));
    EXPECT_EQ(app.navigator()->geometry(), QRect(0, 30, 220, 700 - 55));
    EXPECT_EQ(app.toolView()->geometry(), QRect(220, 30, 1100 - 220, 700 - 55));
    EXPECT_EQ(app.statusBar()->geometry(), QRect(0, 700 - 25, 1100, 25));
}

}  // namespace
