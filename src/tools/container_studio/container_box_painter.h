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
// the device's pixel ratio) and reused while only its position changes by
// whole device pixels; a move by part of a pixel is rendered into the shadow.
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
        // How far into its first device pixel the shadow's image starts, in
        // logical pixels.
        double phaseX = 0;
        double phaseY = 0;
        bool operator==(const ShadowShape&) const = default;
    };

    // The transparent margin around a blurred shadow's rectangle in its
    // image, on each side, in logical pixels.
    static double shadowMargin(double sigma);
    // The blurred shadow of `shape`, its rectangle `shadowMargin` in from the
    // image's top-left corner plus the shape's phase.
    const QImage& blurredShadow(const ShadowShape& shape);

    ShadowShape cachedShape_;
    QImage cachedShadow_;
    int shadowRenders_ = 0;
};
