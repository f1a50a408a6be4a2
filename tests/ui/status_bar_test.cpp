/*
 * Checks the status bar on its own, outside the application window. A StatusBar is built on a
 * fixture-owned provider container, and states are pushed through the statusBarController
 * notifier. The tests check the initial OK text, that the icon changes with each status (spinner,
 * cross glyph, then none), and that the label moves left or right with the icon. They also check
 * the blue background in every status, and that a very long message stays on one line. A last test
 * repeats the long-message check inside a full App to confirm the window width stays the same.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "screenshot.h"
#include "shell/app.h"
#include "shell/status_bar.h"
#include "shell/status_bar_controller.h"
#include "theme/app_colors.h"
#include "theme/material_icons.h"
#include "ui_test_support.h"
#include "widgets/circular_progress_indicator.h"

namespace {

class StatusBarTest : public ::testing::Test {
  protected:
    // The bar gets the application's window width and the fixed bar height so the layout matches
    // the real shell. settle() runs the queued layout before any test reads positions.
    void SetUp() override {
        bar = std::make_unique<StatusBar>(container);
        bar->resize(1100, StatusBar::barHeight);
        bar->show();
        ui_test::settle();
    }

    // Every status change goes through the provider, not a direct call on the bar. settle() then
    // lets the queued rebuild replace the icon before the test inspects it.
    void report(ToolStatus status, std::optional<QString> message = std::nullopt) {
        container.notifier(statusBarController).updateState(status, std::move(message));
        ui_test::settle();
    }

    provider::ProviderContainer container;
    std::unique_ptr<StatusBar> bar;
};

TEST_F(StatusBarTest, StartsWithOKAndNoIcon) {
    EXPECT_EQ(bar->messageLabel()->text(), "OK");
    EXPECT_EQ(bar->statusIcon()->size(), QSize(0, 0));
    EXPECT_EQ(bar->messageLabel()->font().pixelSize(), 10);
    EXPECT_EQ(bar->messageLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(bar->height(), 25);
}

TEST_F(StatusBarTest, IconFollowsEveryStatusChange) {
    report(ToolStatus::loading);
    auto* loader = qobject_cast<CircularProgressIndicator*>(bar->statusIcon());
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isSpinning());
    EXPECT_EQ(loader->size(), QSize(20, 20));
    EXPECT_EQ(bar->messageLabel()->text(), "loading");
    EXPECT_EQ(loader->x(), 0);
    // The loader is 20 pixels wide at x 0, so the label starts right where the spinner ends.
    EXPECT_EQ(bar->messageLabel()->x(), 20);  // right after the icon

    report(ToolStatus::error, QStringLiteral("Error requesting http://example.invalid"));
    auto* cross = qobject_cast<QLabel*>(bar->statusIcon());
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->text(), MaterialIcons::glyph(MaterialIcons::close));
    EXPECT_EQ(bar->messageLabel()->text(), "Error requesting http://example.invalid");
    EXPECT_EQ(bar->messageLabel()->x(), cross->width());

    report(ToolStatus::ok);
    EXPECT_EQ(bar->statusIcon()->size(), QSize(0, 0));
    EXPECT_EQ(bar->messageLabel()->text(), "OK");
    // The text moves to where the icon was.
    EXPECT_EQ(bar->messageLabel()->x(), 0);
}

// A message wider than the bar stays on one line and runs past the right
// edge; the bar does not grow. Screenshots of the busy and failed bar.
TEST_F(StatusBarTest, LongMessageRunsPastTheEdgeOnOneLine) {
    bar->resize(400, StatusBar::barHeight);
    report(ToolStatus::loading);
    // Running the event loop for 300 ms advances the spinner's animation, so the screenshot shows
    // it mid-turn rather than in its first frame.
    ui_test::runFor(300);
    saveScreenshot(*bar, QStringLiteral("status_bar_loading"));
    const QString url = QStringLiteral("https://example.invalid/") + QString(200, u'x');
    report(ToolStatus::error, QStringLiteral("Error requesting ") + url);
    EXPECT_EQ(bar->messageLabel()->text(), QStringLiteral("Error requesting ") + url);
    EXPECT_FALSE(bar->messageLabel()->wordWrap());
    EXPECT_EQ(bar->size(), QSize(400, StatusBar::barHeight));
    saveScreenshot(*bar, QStringLiteral("status_bar_error"));
}

TEST_F(StatusBarTest, BackgroundIsBlueInEveryStatus) {
    for (ToolStatus status : {ToolStatus::ok, ToolStatus::loading, ToolStatus::error}) {
        report(status);
        const QImage image = bar->grab().toImage();
        // One sample is two pixels in from the top-right corner and the other is on the bottom row
        // at mid-width. Neither should fall under the icon or the text, so both should be pure
        // background.
        EXPECT_EQ(QColor(image.pixel(image.width() - 2, 2)), QColor(AppColors::blue));
        EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 1)),
                  QColor(AppColors::blue));
    }
}

// A separate container and App are used here because the fixture's bar is not inside a window.
// Only a real window shows whether a long label would force the window wider than 1100.
TEST_F(StatusBarTest, LongMessageStaysOnOneLineAndDoesNotWidenTheWindow) {
    provider::ProviderContainer appContainer;
    App app(appContainer);
    app.resize(1100, 700);
    app.show();
    ui_test::settle();
    const QString longMessage =
        QStringLiteral("Error requesting ") + QString(400, QLatin1Char('x'));
    appContainer.notifier(statusBarController).updateState(ToolStatus::error, longMessage);
    ui_test::settle();

    StatusBar* appBar = app.statusBar();
    EXPECT_EQ(app.width(), 1100);
    EXPECT_EQ(appBar->messageLabel()->text(), longMessage);
    EXPECT_FALSE(appBar->messageLabel()->wordWrap());
    EXPECT_EQ(appBar->height(), 25);
}

}  // namespace
