#pragma once

#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

namespace desktop {

// What a display reports about itself. The visible area is the part not taken
// by panels and docks; a display may not report it.
struct ScreenGeometry {
    QSize size;
    std::optional<QPoint> visiblePosition;
    std::optional<QSize> visibleSize;

    // Top-left corner that centres a window of the given size in the visible
    // area (the full size when no visible size is reported, the origin when no
    // visible position is).
    QPoint centredTopLeft(QSize window) const;

    // The primary display as Qt reports it.
    static ScreenGeometry primary();
};

using ScreenGeometrySource = std::function<ScreenGeometry()>;

}  // namespace desktop
