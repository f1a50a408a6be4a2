#include "tools/container_studio/container_box_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/app_colors.h"
#include "tools/container_studio/container_studio_state.h"
#include "tools/container_studio/gaussian_blur.h"
#include "tools/container_studio/shadow_scaling.h"

namespace {

// A wide blur is rendered on a mask reduced so that its sigma spans this many
// mask pixels: enough that scaling the mask up smoothly stays within a
// fraction of a level of the full-size blur, few enough that the blur's cost
// stops growing with the blur radius.
constexpr double kMaskSigmaPx = 4;
// Far above the largest shadow of the sliders' ranges at pixel ratio 4.
constexpr double kMaxShadowSide = 4096;

// Corners as Flutter draws a rounded rectangle: a radius that does not fit is
// scaled down so the corners stay circular (Qt would squash them into
// ellipses on the shorter side).
QPainterPath roundedRect(const QRectF& rect, double radius) {
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

// How many device pixels one pixel of the shadow's mask spans.
double maskReduction(double deviceSigma) {
    return std::max(1.0, deviceSigma / kMaskSigmaPx);
}

// The sigma, in mask pixels, to blur a mask reduced by `reduction` with, so
// that the shadow shows a Gaussian of `deviceSigma` once scaled up. A mask
// pixel averages the shape over `reduction` device pixels where a device
// pixel averages over one, and the smooth scaling interpolates linearly
// between mask pixels, which on average over the positions between them
// blurs by a variance of a sixth of a mask pixel squared: both widen the
// shadow, so the blur leaves their variance out.
double maskSigma(double deviceSigma, double reduction) {
    if (reduction <= 1) {
        return deviceSigma;
    }
    const double variance =
        (deviceSigma * deviceSigma + 1.0 / 12) / (reduction * reduction) - 1.0 / 12 - 1.0 / 6;
    return std::sqrt(std::max(0.0, variance));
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
            const double margin = shadowMargin(sigma);
            QPointF origin = shadowArea.topLeft() - QPointF(margin, margin);
            // The shadow's image is laid onto whole device pixels, so that it is
            // copied rather than resampled (which Qt does by snapping a narrow
            // shadow up to half a pixel), with the part of a pixel it was moved
            // by rendered into it.
            const QPointF device = origin * ratio;
            const QPointF whole(std::floor(device.x()), std::floor(device.y()));
            const QPointF phase = (device - whole) / ratio;
            origin = whole / ratio;
            const QImage& shadow =
                blurredShadow({shadowArea.width(), shadowArea.height(), box.borderRadius(), sigma,
                               ratio, phase.x(), phase.y()});
            if (!shadow.isNull()) {
                painter.drawImage(QRectF(origin, shadow.deviceIndependentSize()), shadow,
                                  QRectF(shadow.rect()));
            }
        }
    }
    painter.fillPath(roundedRect(boxArea, box.borderRadius()), QColor(AppColors::blue));
    painter.restore();
}

double ContainerBoxPainter::shadowMargin(double sigma) {
    return std::ceil(3 * sigma) + 1;  // the Gaussian fades out within 3 sigma
}

const QImage& ContainerBoxPainter::blurredShadow(const ShadowShape& shape) {
    if (shape == cachedShape_) {
        return cachedShadow_;
    }
    // A wide blur leaves nothing finer than a few pixels, so its mask is
    // rendered and blurred at a fraction of the device's resolution and
    // scaled up: the cost of the largest shadow drops by an order of
    // magnitude.
    const double deviceSigma = shape.sigma * shape.pixelRatio;
    const double reduction = maskReduction(deviceSigma);
    const double maskRatio = shape.pixelRatio / reduction;
    const double margin = shadowMargin(shape.sigma);
    const double logicalWidth = shape.width + 2 * margin + shape.phaseX;
    const double logicalHeight = shape.height + 2 * margin + shape.phaseY;
    const double deviceWidth = std::ceil(logicalWidth * shape.pixelRatio);
    const double deviceHeight = std::ceil(logicalHeight * shape.pixelRatio);
    // A shadow far beyond any slider's range may be too large to render: then
    // there is no shadow rather than no window.
    QImage mask;
    if (deviceWidth <= kMaxShadowSide && deviceHeight <= kMaxShadowSide) {
        mask =
            QImage(static_cast<int>(std::ceil(logicalWidth * maskRatio)),
                   static_cast<int>(std::ceil(logicalHeight * maskRatio)), QImage::Format_Alpha8);
    }
    if (mask.isNull()) {
        cachedShape_ = shape;
        cachedShadow_ = QImage();
        return cachedShadow_;
    }
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(maskRatio, maskRatio);
        p.fillPath(roundedRect(QRectF(margin + shape.phaseX, margin + shape.phaseY, shape.width,
                                      shape.height),
                               shape.radius),
                   Qt::black);
    }
    gaussianBlurAlpha(mask, maskSigma(deviceSigma, reduction));
    QImage shadow =
        scaleShadowUp(mask, QSize(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight)),
                      reduction, AppColors::grey500);
    // Its size in logical pixels, at which paint() draws it.
    shadow.setDevicePixelRatio(shape.pixelRatio);

    cachedShape_ = shape;
    cachedShadow_ = std::move(shadow);
    ++shadowRenders_;
    return cachedShadow_;
}
