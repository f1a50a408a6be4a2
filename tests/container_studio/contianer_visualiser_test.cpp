/*
 * Drives a ContainerVisualiser widget through a provider container. Tests push new state through
 * the provider's notifier, let queued events run, then hold the widget's animation at chosen times
 * to read the box it is showing. The helpers share the fixture's container and view, so set() has
 * to start a move before heightAt() can sample it. panel() renders only the widget, to check
 * colours by pixel.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "provider/provider_container.h"
#include "theme/theme_providers.h"
#include "tools/container_studio/container_studio_provider.h"
#include "tools/container_studio/contianer_visualiser.h"

namespace {

using State = ContainerStudioState;

class ContainerVisualiserTest : public testing::Test {
  protected:
    void SetUp() override {
        view = std::make_unique<ContainerVisualiser>(container);
        view->resize(400, 300);
        view->show();
        settle();
    }

    // Runs events twice so that work posted while the first batch is handled also runs before the
    // test reads the view.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void set(const State::Changes& changes) {
        container.notifier(containerStateProvider).update([&](const State& old) {
            return old.copyWith(changes);
        });
        settle();
    }
    // Puts the running move at `ms` and holds it there.
    double heightAt(int ms) {
        // setCurrentTime moves the animation directly; pausing a running one keeps later event
        // processing from carrying it past ms.
        view->animation().setCurrentTime(ms);
        if (view->animation().state() == QAbstractAnimation::Running) {
            view->animation().pause();
        }
        return view->shownBox().height();
    }
    // The panel alone, on a transparent image.
    QImage panel() {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Only DrawChildren is passed, so the window background is not drawn and the image holds
        // just what the widget paints.
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    provider::ProviderContainer container;
    std::unique_ptr<ContainerVisualiser> view;
};

TEST_F(ContainerVisualiserTest, FirstBuildShowsTheBoxAtOnce) {
    EXPECT_NE(view->animation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(view->shownBox().height(), 100);
    EXPECT_EQ(view->shownBox().width(), 200);
    EXPECT_EQ(panel().pixel(200, 150), 0xFF2196F3u);
}

TEST_F(ContainerVisualiserTest, NewValueMovesAtConstantSpeedOver200Ms) {
    set({.height = 200, .offsetX = -40});
    EXPECT_EQ(view->animation().duration(), 200);
    EXPECT_DOUBLE_EQ(heightAt(0), 100);
    // The move is linear: 100 + (200 - 100) * 50 / 200 = 125.
    EXPECT_DOUBLE_EQ(heightAt(50), 125);
    EXPECT_DOUBLE_EQ(heightAt(100), 150);
    EXPECT_DOUBLE_EQ(view->shownBox().offsetX(), -20);  // the shadow moves too
    EXPECT_DOUBLE_EQ(heightAt(150), 175);
    EXPECT_DOUBLE_EQ(heightAt(200), 200);
    EXPECT_DOUBLE_EQ(view->shownBox().offsetX(), -40);
}

TEST_F(ContainerVisualiserTest, ValueDuringTheMoveContinuesFromWhereTheBoxIs) {
    set({.height = 200});
    ASSERT_DOUBLE_EQ(heightAt(100), 150);
    set({.height = 20});
    // From 150, where the box was, not from 100 or 200.
    EXPECT_DOUBLE_EQ(heightAt(0), 150);
    // Restarted from 150 towards 20: 150 + (20 - 150) * 100 / 200 = 85.
    EXPECT_DOUBLE_EQ(heightAt(100), 85);
    EXPECT_DOUBLE_EQ(heightAt(200), 20);
    EXPECT_DOUBLE_EQ(view->targetBox().height(), 20);
}

TEST_F(ContainerVisualiserTest, ModeSwitchRecoloursThePanelAtOnceAndKeepsTheBox) {
    set({.height = 57.23});
    heightAt(200);
    // Pixel (2, 2) is background away from the box: black at alpha 100 here, alpha 5 once the
    // theme state is false.
    EXPECT_EQ(qAlpha(panel().pixel(2, 2)), 100);
    EXPECT_EQ(panel().pixel(2, 2) & 0xFFFFFF, 0u);  // black
    // Switching the theme state recolours the background without restarting the move or changing
    // the shown height.
    container.notifier(themeStateProvider).setState(false);
    settle();
    EXPECT_EQ(qAlpha(panel().pixel(2, 2)), 5);
    EXPECT_DOUBLE_EQ(view->shownBox().height(), 57.23);
    EXPECT_NE(view->animation().state(), QAbstractAnimation::Running);
}

}  // namespace
