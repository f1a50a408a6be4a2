#include "tools/container_studio/shadow_scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where one device pixel along an axis takes its coverage from: the mask
// pixels on either side of its centre, and the weight of the second.
struct Sample {
    int before;
    float weight;
};

std::vector<Sample> samples(int count, double reduction) {
    std::vector<Sample> result(count);
    for (int i = 0; i < count; ++i) {
        const double at = (i + 0.5) / reduction - 0.5;
        const double before = std::floor(at);
        result[i] = {static_cast<int>(before), static_cast<float>(at - before)};
    }
    return result;
}

}  // namespace

QImage scaleShadowUp(const QImage& mask, QSize size, double reduction, QRgb colour) {
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull() || mask.isNull()) {
        return shadow;
    }
    const int maskWidth = mask.width();
    const int maskHeight = mask.height();
    const std::vector<Sample> across = samples(size.width(), reduction);
    const std::vector<Sample> down = samples(size.height(), reduction);

    // Each mask row is interpolated across once, into the device's width,
    // from a copy with a transparent pixel on either side; each device row
    // then mixes the two rows above and below its centre.
    std::vector<float> padded(maskWidth + 2, 0.0f);
    std::vector<float> rows(static_cast<size_t>(maskHeight) * size.width());
    for (int y = 0; y < maskHeight; ++y) {
        const uchar* in = mask.constScanLine(y);
        std::copy(in, in + maskWidth, padded.begin() + 1);
        float* row = rows.data() + static_cast<size_t>(y) * size.width();
        for (int x = 0; x < size.width(); ++x) {
            const Sample& s = across[x];
            const int left = std::clamp(s.before + 1, 0, maskWidth + 1);
            const int right = std::min(left + 1, maskWidth + 1);
            row[x] = padded[left] * (1 - s.weight) + padded[right] * s.weight;
        }
    }
    const std::vector<float> none(size.width(), 0.0f);
    const auto rowAt = [&](int y) {
        return y < 0 || y >= maskHeight ? none.data()
                                        : rows.data() + static_cast<size_t>(y) * size.width();
    };
    QRgb tinted[256];
    for (int a = 0; a < 256; ++a) {
        tinted[a] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), a));
    }
    for (int y = 0; y < size.height(); ++y) {
        const Sample& s = down[y];
        const float* upper = rowAt(s.before);
        const float* lower = rowAt(s.before + 1);
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const float alpha = upper[x] * (1 - s.weight) + lower[x] * s.weight;
            out[x] = tinted[std::clamp(static_cast<int>(alpha + 0.5f), 0, 255)];
        }
    }
    return shadow;
}
