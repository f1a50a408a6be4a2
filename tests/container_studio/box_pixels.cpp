/*
 * Reference geometry for the pixel tests: a signed distance to a rounded rectangle sorts pixel
 * centres into inside, outside or rim, premultiplied pixels are compared with a colour at a given
 * coverage, and the coverage of a Gaussian-blurred span is integrated exactly over a pixel.
 */
#include "box_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double roundedRectDistance(const QRectF& rect, double radius, const QPointF& point) {
    // Limiting the radius to half the shorter side keeps the corner circles within the rectangle;
    // a negative radius becomes 0.
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    // The point is folded into one quadrant and measured from its corner circle's centre; for the
    // rectangle 100..300 x 100..200 with radius 20 and the point (200, 150), qx is -80 and qy is
    // -30.
    const double qx = std::abs(point.x() - rect.center().x()) - (rect.width() / 2 - r);
    const double qy = std::abs(point.y() - rect.center().y()) - (rect.height() / 2 - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Past a corner only the hypot term counts, otherwise only the larger of qx and qy; the
    // example gives 0 + -30 - 20 = -50, that is 50 inside the top edge.
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

Side sideOf(const QRectF& rect, double radius, const QPointF& point, double margin) {
    const double d = roundedRectDistance(rect, radius, point);
    if (d < -margin) {
        return Side::Inside;
    }
    if (d > margin) {
        return Side::Outside;
    }
    return Side::Rim;
}

bool isCoverage(QRgb pixel, QRgb colour, int alpha, int tolerance) {
    const auto near = [&](int actual, int full) {
        // The expected premultiplied channel is the full value scaled by alpha, rounded to nearest
        // by adding 127 before the integer division.
        return std::abs(actual - (full * alpha + 127) / 255) <= tolerance;
    };
    return std::abs(qAlpha(pixel) - alpha) <= tolerance && near(qRed(pixel), qRed(colour)) &&
           near(qGreen(pixel), qGreen(colour)) && near(qBlue(pixel), qBlue(colour));
}

double normalTail(double d) {
    return 0.5 * std::erfc(d / std::sqrt(2.0));
}

double blurredSpanCoverage(double from, double to, double sigma, double centre, double size) {
    // The antiderivative of the normal distribution function Phi(u) is
    // u Phi(u) + phi(u); the mean of Phi((t - edge) / sigma) over the pixel
    // follows from it.
    const auto integral = [](double u) {
        return u * (1 - normalTail(u)) + std::exp(-u * u / 2) / std::sqrt(2 * M_PI);
    };
    const auto meanAbove = [&](double edge) {
        const double a = (centre - size / 2 - edge) / sigma;
        const double b = (centre + size / 2 - edge) / sigma;
        // Substituting u = (t - edge) / sigma turns the mean over a pixel of width size into sigma
        // / size times the antiderivative's difference.
        return sigma / size * (integral(b) - integral(a));
    };
    // The share beyond `from` minus the share beyond `to` leaves the share between them.
    return meanAbove(from) - meanAbove(to);
}
