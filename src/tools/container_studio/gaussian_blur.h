#pragma once

class QImage;

// Blurs an 8-bit alpha mask (QImage::Format_Alpha8) in place. Each pixel is
// read as the share of the pixel that a shape covers, and becomes the share
// that the shape blurred by a Gaussian of standard deviation `sigma` (in
// pixels) covers: what an ideal anti-aliased rendering of the blurred shape
// shows, for a small sigma as for a large one. Pixels outside the image count
// as transparent, so the mask needs a transparent margin of about 3 * sigma to
// keep the whole blur. Sigma at or below 0 leaves the mask as it is.
//
// The work per pixel grows with sigma (about 8 * sigma + 5 multiplications
// per axis): a caller with a wide blur blurs a reduced mask and scales the
// result up.
void gaussianBlurAlpha(QImage& mask, double sigma);
