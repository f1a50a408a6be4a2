#pragma once

class QImage;

// Blurs an 8-bit alpha mask (QImage::Format_Alpha8) in place with a Gaussian
// of standard deviation `sigma`, in pixels. Pixels outside the image count as
// transparent, so the mask needs a transparent margin of about 3 * sigma to
// keep the whole blur. Sigma at or below 0 leaves the mask as it is.
//
// Small sigmas use the exact (truncated at 3 sigma) kernel. Larger ones use
// three box blurs whose widths match the Gaussian's variance: the cost per
// pixel then no longer grows with sigma, which keeps a frame of the largest
// shadow well inside a 60 Hz budget, and the profile stays within about 2 %
// of the true Gaussian.
void gaussianBlurAlpha(QImage& mask, double sigma);
