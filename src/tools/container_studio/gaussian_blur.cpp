#include "tools/container_studio/gaussian_blur.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Beyond 4 sigma lies less than a 15000th of the Gaussian. Cutting the kernel
// at 3 sigma instead would drop 0.3 % of its weight from the tails and narrow
// the blur by more than 1 %, a level or two on a shadow's edge.
constexpr double kKernelReachInSigmas = 4;

// The integral of the standard normal distribution function Phi from minus
// infinity to u: u Phi(u) + phi(u).
double integratedNormal(double u) {
    const double phi = std::exp(-u * u / 2) / std::sqrt(2 * std::numbers::pi);
    return u * 0.5 * std::erfc(-u / std::sqrt(2.0)) + phi;
}

// The weight of a source pixel k pixels away. A pixel's coverage after the
// blur is the mean, over the destination pixel, of the Gaussian-weighted
// coverage of every source pixel, each spread evenly over its own square; so
// the weight is the Gaussian convolved with a one-pixel box twice (a tent of
// half-width 1) at k, the second difference of the Gaussian's distribution
// function integrated twice. Sampling the bare Gaussian instead ignores both
// boxes: the blur comes out a sixth of a pixel squared too narrow in variance,
// several levels at a one-pixel sigma.
std::vector<float> coverageKernel(double sigma) {
    const int radius = static_cast<int>(std::ceil(kKernelReachInSigmas * sigma)) + 1;
    const auto twiceIntegrated = [sigma](double x) { return sigma * integratedNormal(x / sigma); };
    std::vector<double> weights(2 * radius + 1);
    double total = 0;
    for (int k = -radius; k <= radius; ++k) {
        const double w = twiceIntegrated(k + 1) - 2 * twiceIntegrated(k) + twiceIntegrated(k - 1);
        weights[k + radius] = std::max(0.0, w);
        total += weights[k + radius];
    }
    std::vector<float> kernel(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) {
        kernel[i] = static_cast<float>(weights[i] / total);
    }
    return kernel;
}

// out += k * from over n floats, in blocks of eight that the compiler turns
// into vector instructions even where it vectorises no loops (-O2); the two
// lines never overlap.
void addScaled(float* __restrict out, const float* __restrict from, float k, int n) {
    constexpr int kBlock = 8;
    int x = 0;
    for (; x + kBlock <= n; x += kBlock) {
        for (int i = 0; i < kBlock; ++i) {
            out[x + i] += k * from[x + i];
        }
    }
    for (; x < n; ++x) {
        out[x] += k * from[x];
    }
}

}  // namespace

void gaussianBlurAlpha(QImage& mask, double sigma) {
    if (!(sigma > 0) || mask.isNull() || mask.format() != QImage::Format_Alpha8) {
        return;
    }
    const std::vector<float> kernel = coverageKernel(sigma);
    const int radius = static_cast<int>(kernel.size()) / 2;
    const int w = mask.width();
    const int h = mask.height();

    // A box's mask is mostly runs of equal rows (the margins, the straight
    // sides), and a blur across an equal row gives an equal row, and down a
    // run of equal rows gives that row again: each distinct row is blurred
    // across once, and only rows near a change are blurred down.
    std::vector<int> runStart(h);
    for (int y = 0; y < h; ++y) {
        const bool sameAsAbove =
            y > 0 &&
            std::equal(mask.constScanLine(y), mask.constScanLine(y) + w, mask.constScanLine(y - 1));
        runStart[y] = sameAsAbove ? runStart[y - 1] : y;
    }

    // Rows first, into floats: rounding to 8 bits between the two passes
    // would add up to half a level of error of its own. Both passes run tap
    // by tap over whole lines.
    std::vector<float> blurredRows(static_cast<size_t>(w) * h);
    const auto blurredRow = [&](int y) { return blurredRows.data() + static_cast<size_t>(y) * w; };
    std::vector<float> padded(w + 2 * radius, 0.0f);
    for (int y = 0; y < h; ++y) {
        float* out = blurredRow(y);
        if (runStart[y] != y) {
            std::copy(blurredRow(y - 1), blurredRow(y - 1) + w, out);
            continue;
        }
        const uchar* in = mask.constScanLine(y);
        std::transform(in, in + w, padded.begin() + radius,
                       [](uchar v) { return static_cast<float>(v); });
        for (int t = 0; t < static_cast<int>(kernel.size()); ++t) {
            addScaled(out, padded.data() + t, kernel[t], w);
        }
    }

    std::vector<float> blurred(w);
    for (int y = 0; y < h; ++y) {
        const int first = std::max(0, y - radius);
        const int last = std::min(h - 1, y + radius);
        // Rows outside the image are transparent, so a window that reaches
        // past an edge is a change too.
        const bool insideOneRun = y - radius >= 0 && y + radius < h && runStart[last] <= first;
        const float* source = blurredRow(y);
        if (!insideOneRun) {
            std::fill(blurred.begin(), blurred.end(), 0.0f);
            for (int row = first; row <= last; ++row) {
                addScaled(blurred.data(), blurredRow(row), kernel[row - y + radius], w);
            }
            source = blurred.data();
        }
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<uchar>(std::clamp(static_cast<int>(source[x] + 0.5f), 0, 255));
        }
    }
}
