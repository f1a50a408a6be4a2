#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "shell/status_bar.h"
#include "ui_test_support.h"
#include "widgets/circular_progress_indicator.h"

namespace {

struct LookCase {
    const char* name;
    CircularProgressIndicator::Look look;
};

// The arc drawn on a clear image: every pixel it touches lies on the ring the
// look describes (box, stroke and scale about the centre) and has the look's
// colour where it is fully covered.
class CircularProgressIndicatorTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(CircularProgressIndicatorTest, DrawsItsArcOnTheRingOfItsLookAndSpinsOnlyWhenShown) {
    const CircularProgressIndicator::Look look = GetParam().look;
    CircularProgressIndicator spinner(look);
    EXPECT_EQ(spinner.size(), QSize(look.boxSize, look.boxSize));
    EXPECT_FALSE(spinner.isSpinning());
    spinner.show();
    ui_test::settle();
    EXPECT_TRUE(spinner.isSpinning());

    const double centre = look.boxSize / 2.0;
    // The stroke reaches half its width either side of the circle; a pixel
    // the antialiasing touches has its centre at most ~0.71 beyond that.
    const double middle = (centre - look.strokeWidth / 2) * look.scale;
    const double reach = (look.strokeWidth / 2) * look.scale + 0.8;
    for (int frame = 0; frame < 3; ++frame) {
        ui_test::runFor(look.cycleMs / 5);
        QImage image(spinner.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        spinner.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 0) {
                    continue;
                }
                ++drawn;
                const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                EXPECT_LE(std::abs(distance - middle), reach)
                    << GetParam().name << " frame " << frame << " at " << x << "," << y;
                if (pixel.alpha() == 255) {
                    EXPECT_EQ(pixel.rgb(), look.color.rgb()) << GetParam().name;
                }
            }
        }
        EXPECT_GT(drawn, 0) << GetParam().name << " frame " << frame;
    }

    spinner.hide();
    EXPECT_FALSE(spinner.isSpinning());
}

INSTANTIATE_TEST_SUITE_P(Looks, CircularProgressIndicatorTest,
                         ::testing::Values(LookCase{"tool", {}},
                                           LookCase{"status_bar", StatusBar::loaderLook()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
