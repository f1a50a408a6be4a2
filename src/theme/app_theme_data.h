#pragma once

#include <QColor>

// One of the two application themes. They differ only in the page background
// and the app bar colour; everything a view does not colour itself keeps the
// light Material 3 defaults in both.
struct AppThemeData {
    QColor primary;
    QColor pageBackground;
    QColor appBarBackground;
    QColor appBarForeground;
    int appBarTitleSize = 20;
    int appBarElevation = 0;
    bool denseInputs = true;
};
