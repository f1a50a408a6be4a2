#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

// Turns a blurred coverage mask (QImage::Format_Alpha8) rendered at
// 1 / `reduction` of the device's resolution into the shadow's image at the
// device's resolution, `size` device pixels, in `colour` at each pixel's
// coverage (premultiplied ARGB32). The mask's top-left corner lies on the
// image's; the centre of device pixel i lies at (i + 0.5) / reduction mask
// pixels, between mask pixel centres, and takes their linear interpolation:
// on average over those positions a blur of a sixth of a mask pixel squared
// in variance, which the mask's own blur leaves out. Beyond the mask all is
// transparent. A reduction of 1 copies the coverage as it is.
//
// Qt's smooth scaling of the mask would do the same in principle, but rounds
// every interpolation down, a level or two too faint across the shadow.
QImage scaleShadowUp(const QImage& mask, QSize size, double reduction, QRgb colour);
