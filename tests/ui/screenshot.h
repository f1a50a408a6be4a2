#pragma once

#include <QString>

class QPixmap;
class QWidget;

// Renders the widget (with its children) into
// $QUORVANE_SCREENSHOT_DIR/<name>.png, creating the folder when needed, and
// returns the file's path. Returns an empty text when the variable is not set
// or the file cannot be written. The widget is laid out and its pending builds
// run first.
QString saveScreenshot(QWidget& widget, const QString& name);

// Writes an image composed by the test (a window with the tooltip that
// floats over it) the same way.
QString saveScreenshot(const QPixmap& image, const QString& name);
