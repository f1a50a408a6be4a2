#include "tools/container_studio/gaussian_blur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Above this sigma the exact kernel gets longer than the three box passes cost.
constexpr double kExactKernelMaxSigma = 2.5;

// Rows and columns are blurred through one routine: `line` points at the first
// of `count` samples spaced `stride` bytes apart.
struct Line {
    uchar* first;
    int count;
    qsizetype stride;
    uchar& operator[](int i) const { return first[i * stride]; }
};

void boxBlurLine(const Line& line, int radius, std::vector<int>& scratch) {
    if (radius <= 0) {
        return;
    }
    scratch.assign(line.count, 0);
    for (int i = 0; i < line.count; ++i) {
        scratch[i] = line[i];
    }
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, line.count); ++i) {
        sum += scratch[i];
    }
    for (int i = 0; i < line.count; ++i) {
        if (i + radius < line.count) {
            sum += scratch[i + radius];
        }
        if (i - radius - 1 >= 0) {
            sum -= scratch[i - radius - 1];
        }
        line[i] = static_cast<uchar>((sum + width / 2) / width);
    }
}

// The same box blur down every column at once, a row at a time, so that the
// image is read in memory order.
void boxBlurColumns(QImage& mask, int radius, std::vector<uchar>& rows, std::vector<int>& sums) {
    const int w = mask.width();
    const int h = mask.height();
    const qsizetype bpl = mask.bytesPerLine();
    if (radius <= 0 || h == 0) {
        return;
    }
    rows.assign(mask.constBits(), mask.constBits() + h * bpl);
    sums.assign(w, 0);
    const auto add = [&](int y, int sign) {
        const uchar* row = rows.data() + y * bpl;
        for (int x = 0; x < w; ++x) {
            sums[x] += sign * row[x];
        }
    };
    for (int y = 0; y < std::min(radius, h); ++y) {
        add(y, 1);
    }
    const int width = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        if (y + radius < h) {
            add(y + radius, 1);
        }
        if (y - radius - 1 >= 0) {
            add(y - radius - 1, -1);
        }
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<uchar>((sums[x] + width / 2) / width);
        }
    }
}

void kernelBlurLine(const Line& line, const std::vector<float>& kernel, std::vector<int>& scratch) {
    const int radius = static_cast<int>(kernel.size()) / 2;
    scratch.assign(line.count, 0);
    for (int i = 0; i < line.count; ++i) {
        scratch[i] = line[i];
    }
    for (int i = 0; i < line.count; ++i) {
        float sum = 0;
        const int from = std::max(0, i - radius);
        const int to = std::min(line.count - 1, i + radius);
        for (int j = from; j <= to; ++j) {
            sum += kernel[j - i + radius] * static_cast<float>(scratch[j]);
        }
        line[i] = static_cast<uchar>(std::clamp(std::lround(sum), 0L, 255L));
    }
}

// Widths of three box blurs whose summed variance is closest to sigma^2
// (each box of width w adds (w^2 - 1) / 12); returned as radii.
std::array<int, 3> boxRadii(double sigma) {
    constexpr int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double lowerCount =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4 * lower - 4);
    const int m = static_cast<int>(std::lround(lowerCount));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i) {
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    }
    return radii;
}

std::vector<float> gaussianKernel(double sigma) {
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    double total = 0;
    for (int i = -radius; i <= radius; ++i) {
        total += kernel[i + radius] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
    }
    for (float& k : kernel) {
        k = static_cast<float>(k / total);
    }
    return kernel;
}

}  // namespace

void gaussianBlurAlpha(QImage& mask, double sigma) {
    if (!(sigma > 0) || mask.isNull() || mask.format() != QImage::Format_Alpha8) {
        return;
    }
    const int w = mask.width();
    const int h = mask.height();
    const qsizetype bpl = mask.bytesPerLine();
    uchar* bits = mask.bits();
    std::vector<int> scratch;
    const auto forEachLine = [&](auto&& blur) {
        for (int y = 0; y < h; ++y) {
            blur(Line{bits + y * bpl, w, 1});
        }
        for (int x = 0; x < w; ++x) {
            blur(Line{bits + x, h, bpl});
        }
    };
    if (sigma <= kExactKernelMaxSigma) {
        const std::vector<float> kernel = gaussianKernel(sigma);
        forEachLine([&](const Line& line) { kernelBlurLine(line, kernel, scratch); });
        return;
    }
    std::vector<uchar> rows;
    for (const int radius : boxRadii(sigma)) {
        for (int y = 0; y < h; ++y) {
            boxBlurLine(Line{bits + y * bpl, w, 1}, radius, scratch);
        }
        boxBlurColumns(mask, radius, rows, scratch);
    }
}
