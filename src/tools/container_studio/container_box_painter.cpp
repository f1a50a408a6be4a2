#include "tools/container_studio/container_box_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/app_colors.h"
#include "tools/container_studio/container_studio_state.h"
#include "tools/container_studio/gaussian_blur.h"

namespace {

constexpr double kMinBlurSigmaPx = 4;
// Far above the largest shadow of the sliders' ranges at any pixel ratio.
constexpr double kMaxMaskSide = 4096;

// Corners as Flutter draws a rounded rectangle: a radius that does not fit is
// scaled down so the corners stay circular (Qt would squash them into
// ellipses on the shorter side).
QPainterPath roundedRect(const QRectF& rect, double radius) {
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

}  // namespace

double ContainerBoxPainter::blurSigma(double blurRadius) {
    // The radius-to-sigma conversion of Flutter's BoxShadow (1 / sqrt(3), plus
    // half a pixel); a radius of 0 means a sharp shadow.
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

QRectF ContainerBoxPainter::boxRect(const QRectF& panel, const ContainerStudioState& box) {
    const double w = std::clamp(box.width(), 0.0, std::max(0.0, panel.width()));
    const double h = std::clamp(box.height(), 0.0, std::max(0.0, panel.height()));
    QRectF rect(0, 0, w, h);
    rect.moveCenter(panel.center());
    return rect;
}

void ContainerBoxPainter::paint(QPainter& painter, const QRectF& panel,
                                const ContainerStudioState& box) {
    const QRectF boxArea = boxRect(panel, box);
    if (boxArea.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(panel, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const double spread = box.spreadRadius();
    const QRectF shadowArea =
        boxArea.adjusted(-spread, -spread, spread, spread).translated(box.offsetX(), box.offsetY());
    const double sigma = blurSigma(box.blurRadius());
    const bool hiddenUnderBox = sigma == 0 && shadowArea == boxArea;
    // A shadow exactly under the box is left out: its anti-aliased rim would
    // otherwise tint the box's edge grey.
    if (!hiddenUnderBox && !shadowArea.isEmpty()) {
        if (sigma == 0) {
            painter.fillPath(roundedRect(shadowArea, box.borderRadius()),
                             QColor(AppColors::grey500));
        } else {
            const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            double margin = 0;
            const QImage& shadow = blurredShadow(
                {shadowArea.width(), shadowArea.height(), box.borderRadius(), sigma, ratio},
                margin);
            if (!shadow.isNull()) {
                painter.drawImage(QRectF(shadowArea.topLeft() - QPointF(margin, margin),
                                         shadow.deviceIndependentSize()),
                                  shadow, QRectF(shadow.rect()));
            }
        }
    }
    painter.fillPath(roundedRect(boxArea, box.borderRadius()), QColor(AppColors::blue));
    painter.restore();
}

const QImage& ContainerBoxPainter::blurredShadow(const ShadowShape& shape, double& margin) {
    if (shape == cachedShape_) {
        margin = cachedMargin_;
        return cachedShadow_;
    }
    // A wide blur leaves nothing finer than a few pixels, so the mask is
    // rendered and blurred at a fraction of the device's resolution (at least
    // kMinBlurSigmaPx sampled pixels per sigma) and scaled up smoothly when
    // drawn: the cost of the largest shadow drops by an order of magnitude
    // while the result stays within a level or two of the full-size blur.
    const double deviceSigma = shape.sigma * shape.pixelRatio;
    const double reduction = std::max(1.0, std::floor(deviceSigma / kMinBlurSigmaPx));
    const double ratio = shape.pixelRatio / reduction;
    margin = std::ceil(3 * shape.sigma) + 1;  // the Gaussian fades out within 3 sigma
    const double maskWidth = std::ceil((shape.width + 2 * margin) * ratio);
    const double maskHeight = std::ceil((shape.height + 2 * margin) * ratio);
    // A shadow far beyond any slider's range may be too large to render: then
    // there is no shadow rather than no window.
    const QSize size(static_cast<int>(std::min(maskWidth, kMaxMaskSide)),
                     static_cast<int>(std::min(maskHeight, kMaxMaskSide)));
    QImage mask;
    QImage shadow;
    if (maskWidth <= kMaxMaskSide && maskHeight <= kMaxMaskSide) {
        mask = QImage(size, QImage::Format_Alpha8);
        shadow = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    if (mask.isNull() || shadow.isNull()) {
        cachedShape_ = shape;
        cachedShadow_ = QImage();
        return cachedShadow_;
    }
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.fillPath(roundedRect(QRectF(margin, margin, shape.width, shape.height), shape.radius),
                   Qt::black);
    }
    gaussianBlurAlpha(mask, shape.sigma * ratio);

    // Tint the blurred coverage with the shadow's grey (premultiplied).
    const QRgb grey = AppColors::grey500;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* in = mask.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            out[x] = qPremultiply(qRgba(qRed(grey), qGreen(grey), qBlue(grey), in[x]));
        }
    }
    // Its size in logical pixels, from which paint() scales it.
    shadow.setDevicePixelRatio(ratio);

    cachedShape_ = shape;
    cachedShadow_ = std::move(shadow);
    cachedMargin_ = margin;
    ++shadowRenders_;
    return cachedShadow_;
}
