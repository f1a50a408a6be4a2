#pragma once

#include <QImage>
#include <QRectF>

class QPainter;
class ContainerStudioState;

// Paints the studio's box as the Flutter Container of its snippet looks: a
// rounded rectangle in Material blue over one Material grey shadow. The
// shadow's rectangle is the box grown by the spread radius on every side and
// moved by the offsets, with the box's corner radius, blurred by a Gaussian of
// sigma = blur radius * 0.57735 + 0.5 (not blurred at blur radius 0).
//
// The box stands in the middle of `panel` and is laid out at most as large as
// the panel in each direction; nothing is painted outside the panel.
//
// A blurred shadow is rendered once per shape (size, corner radius, blur and
// the device's pixel ratio) and reused while only its position changes.
class ContainerBoxPainter {
  public:
    void paint(QPainter& painter, const QRectF& panel, const ContainerStudioState& box);

    // The box's rectangle in `panel`: the box's size clamped to the panel's,
    // centred.
    static QRectF boxRect(const QRectF& panel, const ContainerStudioState& box);
    // The Gaussian's standard deviation for a blur radius, in logical pixels;
    // 0 for no blur.
    static double blurSigma(double blurRadius);

    // How many blurred shadows were rendered so far (cache misses).
    int shadowRenders() const { return shadowRenders_; }

  private:
    struct ShadowShape {
        double width = -1;
        double height = -1;
        double radius = -1;
        double sigma = -1;
        double pixelRatio = -1;
        bool operator==(const ShadowShape&) const = default;
    };

    // The blurred shadow of `shape`, with its transparent margin on each side
    // (in logical pixels) in `margin`.
    const QImage& blurredShadow(const ShadowShape& shape, double& margin);

    ShadowShape cachedShape_;
    QImage cachedShadow_;
    double cachedMargin_ = 0;
    int shadowRenders_ = 0;
};
