#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>

// An independent account of where a rounded rectangle lies, to check painted
// pixels against: the signed distance of a point from the rectangle's
// outline (negative inside), with the corner radius limited to half the
// shorter side.
double roundedRectDistance(const QRectF& rect, double radius, const QPointF& point);

// Whether a pixel's centre lies inside or outside by more than `margin`, or on
// the anti-aliased rim in between.
enum class Side { Inside, Outside, Rim };
Side sideOf(const QRectF& rect, double radius, const QPointF& point, double margin = 1.0);

// A premultiplied pixel as `colour` covered to `alpha` (0..255), within
// `tolerance` per channel.
bool isCoverage(QRgb pixel, QRgb colour, int alpha, int tolerance = 1);

// The standard normal distribution's tail: the share of a Gaussian beyond
// `d` standard deviations.
double normalTail(double d);

// The share of a pixel covered by the sharp-cornered rectangle from `from` to
// `to` along one axis after a Gaussian blur of standard deviation `sigma`:
// the exact mean over the pixel [centre - size / 2, centre + size / 2], not a
// sample at its centre, since at a small sigma the two differ by a few levels.
// A blurred rectangle is the product of its two axes' coverages.
double blurredSpanCoverage(double from, double to, double sigma, double centre, double size);
