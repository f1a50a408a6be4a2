/*
 * Builds the icon font: the Material Icons family at a given pixel size, antialiased where
 * possible.
 */
#include "theme/material_icons.h"

#include "theme/app_fonts.h"

namespace MaterialIcons {

QFont font(int pixelSize) {
    QFont f(AppFonts::iconFamily);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace MaterialIcons
