#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <vector>

#include "box_pixels.h"
#include "theme/app_colors.h"
#include "tools/container_studio/container_box_painter.h"
#include "tools/container_studio/container_studio_state.h"

namespace {

using State = ContainerStudioState;

constexpr QRgb kBlue = AppColors::blue;
constexpr QRgb kGrey = AppColors::grey500;

// The preview painted on a transparent image, so that every pixel tells what
// was painted on it and nothing else.
QImage render(const State& box, QSize size = {400, 300}, QRectF panel = {}, double ratio = 1.0,
              ContainerBoxPainter* painter = nullptr) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    ContainerBoxPainter own;
    QPainter p(&image);
    (painter ? *painter : own)
        .paint(p, panel.isNull() ? QRectF(QPointF(0, 0), QSizeF(size)) : panel, box);
    return image;
}

QPointF centreOf(int x, int y, double ratio = 1.0) {
    return QPointF((x + 0.5) / ratio, (y + 0.5) / ratio);
}

std::string describe(QRgb pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "#%08X", pixel);
    return text;
}

TEST(ContainerBoxPainterTest, InitialBoxIsCentredBlueWithRoundedCornersAndNoGrey) {
    const QImage image = render(State());
    const QRectF box(100, 100, 200, 100);
    EXPECT_EQ(ContainerBoxPainter::boxRect(QRectF(0, 0, 400, 300), State()), box);
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Anywhere, also on the rim: blue at some coverage, never grey.
            ASSERT_TRUE(isCoverage(pixel, kBlue, qAlpha(pixel), 2))
                << x << "," << y << " " << describe(pixel);
            switch (sideOf(box, 20, centreOf(x, y))) {
                case Side::Inside:
                    ASSERT_EQ(pixel, kBlue) << x << "," << y;
                    ++blue;
                    break;
                case Side::Outside:
                    ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y;
                    break;
                case Side::Rim:
                    break;
            }
        }
    }
    // The corners are cut: a plain 200 x 100 rectangle would have more.
    EXPECT_LT(blue, 200 * 100 - 4 * 80);
    EXPECT_EQ(qAlpha(image.pixel(100, 100)), 0);
    EXPECT_EQ(image.pixel(200, 150), kBlue);
}

struct SharpShadowCase {
    const char* name;
    State box;
    QRectF panel;  // within the 400 x 300 image
    double ratio;
};

class SharpShadowTest : public testing::TestWithParam<SharpShadowCase> {};

// Every pixel against the geometry: blue inside the box, grey where the grown
// and moved rectangle shows past the box, nothing elsewhere or outside the panel.
TEST_P(SharpShadowTest, GreyExactlyWhereTheGrownMovedRectangleShowsPastTheBox) {
    const SharpShadowCase& c = GetParam();
    const State& s = c.box;
    const QImage image = render(s, {400, 300}, c.panel, c.ratio);
    const QRectF box = ContainerBoxPainter::boxRect(c.panel, s);
    const double spread = s.spreadRadius();
    const QRectF shadow =
        box.adjusted(-spread, -spread, spread, spread).translated(s.offsetX(), s.offsetY());
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF at = centreOf(x, y, c.ratio);
            const QRgb pixel = image.pixel(x, y);
            if (!c.panel.adjusted(1, 1, -1, -1).contains(at)) {
                if (!c.panel.adjusted(-1, -1, 1, 1).contains(at)) {
                    ASSERT_EQ(qAlpha(pixel), 0) << "outside the panel " << x << "," << y;
                }
                continue;
            }
            const Side inBox = sideOf(box, s.borderRadius(), at);
            const Side inShadow = sideOf(shadow, s.borderRadius(), at);
            if (inBox == Side::Inside) {
                ASSERT_EQ(pixel, kBlue) << x << "," << y;
            } else if (inBox == Side::Outside && inShadow == Side::Inside) {
                ASSERT_EQ(pixel, kGrey) << x << "," << y << " " << describe(pixel);
                ++grey;
            } else if (inBox == Side::Outside && inShadow == Side::Outside) {
                ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y << " " << describe(pixel);
            }
        }
    }
    EXPECT_GT(grey, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SharpShadowTest,
    testing::Values(
        SharpShadowCase{"OffsetAndSpread",
                        State().copyWith({.spreadRadius = 5, .offsetX = 10, .offsetY = 10}),
                        {0, 0, 400, 300},
                        1.0},
        SharpShadowCase{
            "SpreadOnly", State().copyWith({.spreadRadius = 30}), {0, 0, 400, 300}, 1.0},
        SharpShadowCase{"UpAndLeft", State(60, 80, 100, 0, 0, -50, -50), {0, 0, 400, 300}, 1.0},
        SharpShadowCase{"HighDensityScreen",
                        State().copyWith({.spreadRadius = 5, .offsetX = 10, .offsetY = 10}),
                        {0, 0, 400, 300},
                        2.0},
        // The panel is smaller than the box: the box is laid out at the
        // panel's size and nothing is painted outside the panel.
        SharpShadowCase{"PanelSmallerThanBox",
                        State().copyWith({.spreadRadius = 10, .offsetX = 40, .offsetY = 40}),
                        {50, 50, 150, 80},
                        1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainerBoxPainterTest, BandPastTheBoxEndsWhereTheMovedRectangleEnds) {
    // Offset (10, 10), spread 5: the shadow spans 105..315 x 105..215, the
    // box 100..300 x 100..200. Along the middle row the grey band is the 15
    // columns 300..314, and none shows left of or above the box.
    const QImage image =
        render(State().copyWith({.spreadRadius = 5, .offsetX = 10, .offsetY = 10}));
    EXPECT_EQ(qAlpha(image.pixel(99, 150)), 0);
    EXPECT_EQ(image.pixel(299, 150), kBlue);
    EXPECT_EQ(image.pixel(300, 150), kGrey);
    EXPECT_EQ(image.pixel(314, 150), kGrey);
    EXPECT_EQ(qAlpha(image.pixel(315, 150)), 0);
    EXPECT_EQ(qAlpha(image.pixel(200, 99)), 0);
    EXPECT_EQ(image.pixel(200, 200), kGrey);
    EXPECT_EQ(image.pixel(200, 214), kGrey);
    EXPECT_EQ(qAlpha(image.pixel(200, 215)), 0);
}

TEST(ContainerBoxPainterTest, BlurredShadowFadesLikeAGaussianEdge) {
    // Blur radius 20: sigma 20 * 0.57735 + 0.5. Along the middle row, right
    // of the box, the shadow's coverage is the tail of a Gaussian beyond the
    // straight edge; the top and bottom edges are 4 sigma away.
    const double sigma = 20 * 0.57735 + 0.5;
    EXPECT_DOUBLE_EQ(ContainerBoxPainter::blurSigma(20), sigma);
    const QImage image = render(State().copyWith({.blurRadius = 20}));
    int previous = 256;
    for (int x = 300; x < 400; ++x) {
        const QRgb pixel = image.pixel(x, 150);
        const double d = x + 0.5 - 300;
        const int expected = static_cast<int>(std::lround(255 * normalTail(d / sigma)));
        EXPECT_NEAR(qAlpha(pixel), expected, 3) << "at " << d << " px from the box";
        // Smooth: never rising, no step of more than a few levels.
        EXPECT_LE(qAlpha(pixel), previous) << x;
        EXPECT_LE(previous - qAlpha(pixel), previous == 256 ? 256 : 12) << x;
        previous = qAlpha(pixel);
        if (qAlpha(pixel) >= 40) {
            EXPECT_TRUE(isCoverage(pixel, kGrey, qAlpha(pixel), 2)) << x << " " << describe(pixel);
        }
    }
    EXPECT_EQ(qAlpha(image.pixel(399, 150)), 0);
    // Under the box the shadow does not show.
    EXPECT_EQ(image.pixel(299, 150), kBlue);
    // The fade reaches round the corners too, weaker than along the edge.
    EXPECT_GT(qAlpha(image.pixel(302, 98)), 0);
    EXPECT_LT(qAlpha(image.pixel(302, 98)), qAlpha(image.pixel(302, 150)));
}

struct BlurCase {
    const char* name;
    double blurRadius;
    double ratio;
    QPointF offset = {40, 30};
};

void PrintTo(const BlurCase& c, std::ostream* os) {
    *os << c.name;
}

class BlurredShadowTest : public testing::TestWithParam<BlurCase> {};

// Every pixel beside the box against the analytic Gaussian blur of the grown
// and moved rectangle, within 3 of 255 levels: the shadow is neither wider
// nor narrower than its sigma says, at every blur radius and pixel density.
// Sharp corners keep the truth separable: a product of one axis' coverage
// and the other's.
TEST_P(BlurredShadowTest, EveryPixelIsTheGaussianBlurredRectangle) {
    const BlurCase& c = GetParam();
    const State s(100, 200, 0, c.blurRadius, 10, c.offset.x(), c.offset.y());
    const QSize size(640, 480);
    const QImage image = render(s, size, {}, c.ratio);
    const double sigma = ContainerBoxPainter::blurSigma(c.blurRadius);
    const QRectF box = ContainerBoxPainter::boxRect(QRectF(QPointF(0, 0), QSizeF(size)), s);
    const QRectF shadow = box.adjusted(-10, -10, 10, 10).translated(c.offset);
    const double pixel = 1 / c.ratio;
    std::vector<double> across(image.width());
    std::vector<double> down(image.height());
    for (int x = 0; x < image.width(); ++x) {
        across[x] =
            blurredSpanCoverage(shadow.left(), shadow.right(), sigma, (x + 0.5) * pixel, pixel);
    }
    for (int y = 0; y < image.height(); ++y) {
        down[y] =
            blurredSpanCoverage(shadow.top(), shadow.bottom(), sigma, (y + 0.5) * pixel, pixel);
    }
    double worst = 0;
    QPoint worstAt;
    int compared = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sideOf(box, 0, centreOf(x, y, c.ratio)) != Side::Outside) {
                continue;
            }
            const double error = std::abs(qAlpha(image.pixel(x, y)) - 255 * across[x] * down[y]);
            if (error > worst) {
                worst = error;
                worstAt = QPoint(x, y);
            }
            ++compared;
        }
    }
    EXPECT_LE(worst, 3.0) << "sigma " << sigma << ", worst at " << worstAt.x() << "," << worstAt.y()
                          << ": " << qAlpha(image.pixel(worstAt)) << " for "
                          << 255 * across[worstAt.x()] * down[worstAt.y()];
    EXPECT_GT(compared, image.width() * image.height() / 2);
}

// Small radii take the exact kernel, larger ones the box passes on a reduced
// mask; 2.5 to 4.3 straddle the switch between them, 20 and 50 are the
// figures users see most, and the high-density rows reduce by other factors.
INSTANTIATE_TEST_SUITE_P(
    Radii, BlurredShadowTest,
    testing::Values(BlurCase{"Blur1", 1, 1}, BlurCase{"Blur2_5", 2.5, 1},
                    BlurCase{"Blur3_5", 3.5, 1}, BlurCase{"Blur4_3", 4.3, 1},
                    BlurCase{"Blur7", 7, 1}, BlurCase{"Blur12", 12, 1}, BlurCase{"Blur20", 20, 1},
                    BlurCase{"Blur33_3", 33.3, 1}, BlurCase{"Blur50", 50, 1},
                    BlurCase{"HighDensityBlur1", 1, 2}, BlurCase{"HighDensityBlur3_5", 3.5, 2},
                    BlurCase{"HighDensityBlur20", 20, 2}, BlurCase{"HighDensityBlur50", 50, 2},
                    BlurCase{"FractionalDensityBlur20", 20, 1.5},
                    BlurCase{"Blur7MovedByPartsOfAPixel", 7, 1, {-40.5, 30.8}},
                    BlurCase{"Blur20MovedByPartsOfAPixel", 20, 1, {40.25, 30.5}},
                    BlurCase{"HighDensityBlur4MovedByPartsOfAPixel", 4, 2, {40.37, 30.62}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainerBoxPainterTest, BlurRadiusZeroIsSharpAndSmallBlurIsSoft) {
    EXPECT_EQ(ContainerBoxPainter::blurSigma(0), 0.0);
    const State moved = State().copyWith({.offsetX = 20});
    const QImage sharp = render(moved);
    EXPECT_EQ(sharp.pixel(318, 150), kGrey);
    EXPECT_EQ(qAlpha(sharp.pixel(320, 150)), 0);
    // Blur radius 1: sigma about 1.08, so a pixel or two of fade at each edge.
    const QImage soft = render(moved.copyWith({.blurRadius = 1}));
    EXPECT_GT(qAlpha(soft.pixel(320, 150)), 10);
    EXPECT_LT(qAlpha(soft.pixel(318, 150)), 255);
    EXPECT_EQ(qAlpha(soft.pixel(325, 150)), 0);
}

TEST(ContainerBoxPainterTest, BlurredShadowIsRenderedOncePerShape) {
    ContainerBoxPainter painter;
    const State blurred = State().copyWith({.blurRadius = 30, .spreadRadius = 10});
    const QImage first = render(blurred, {400, 300}, {}, 1.0, &painter);
    EXPECT_EQ(painter.shadowRenders(), 1);
    // Only the position changes: the same shadow, moved.
    const QImage moved =
        render(blurred.copyWith({.offsetX = 17, .offsetY = -9}), {400, 300}, {}, 1.0, &painter);
    EXPECT_EQ(painter.shadowRenders(), 1);
    EXPECT_EQ(moved.pixel(320 + 17, 150 - 9), first.pixel(320, 150));
    // A new blur, spread or size is a new shape.
    render(blurred.copyWith({.blurRadius = 31}), {400, 300}, {}, 1.0, &painter);
    render(blurred.copyWith({.width = 150}), {400, 300}, {}, 1.0, &painter);
    EXPECT_EQ(painter.shadowRenders(), 3);
    // No blur needs no rendered shadow.
    render(State().copyWith({.offsetX = 5}), {400, 300}, {}, 1.0, &painter);
    EXPECT_EQ(painter.shadowRenders(), 3);
}

TEST(ContainerBoxPainterTest, LargestShadowKeepsItsWholeFadeInsideThePanel) {
    // The largest box and shadow of the sliders: the fade must come to
    // nothing before the image of the shadow ends, so no hard edge shows.
    const State largest(200, 200, 0, 50, 50, 50, 50);
    const QImage image = render(largest, {800, 800});
    const double sigma = ContainerBoxPainter::blurSigma(50);
    const int shadowRight = 400 + 100 + 50 + 50;  // box centre + half width + spread + offset
    EXPECT_NEAR(qAlpha(image.pixel(shadowRight, 450)), 127, 6);
    const int faded = shadowRight + static_cast<int>(std::ceil(3 * sigma));
    EXPECT_LE(qAlpha(image.pixel(faded, 450)), 1);
    for (int x = shadowRight; x < 800; ++x) {
        ASSERT_LE(qAlpha(image.pixel(x + 1, 450)), qAlpha(image.pixel(x, 450))) << x;
    }
}

TEST(ContainerBoxPainterTest, ValuesFarOutsideTheSlidersPaintWithoutFailing) {
    // The record enforces no range; only the sliders do.
    const double nan = std::nan("");
    const State cases[] = {
        State(100, 200, 20, 1, 1e12, 0, 0),     // a shadow too large to render
        State(100, 200, 20, 1e12, 5, 0, 0),     // a blur wider than any screen
        State(100, 200, 1e9, 0, 0, -1e9, 1e9),  // far-off shadow, huge corners
        State(100, 200, nan, nan, nan, nan, nan), State(-5, -5, -5, -5, -5, -5, -5),
    };
    for (const State& box : cases) {
        const QImage image = render(box);
        const QRgb centre = image.pixel(200, 150);
        EXPECT_TRUE(qAlpha(centre) == 0 || isCoverage(centre, kBlue, qAlpha(centre), 2) ||
                    isCoverage(centre, kGrey, qAlpha(centre), 2))
            << describe(centre);
    }
    EXPECT_EQ(render(cases[0]).pixel(200, 150), kBlue);
}

}  // namespace
