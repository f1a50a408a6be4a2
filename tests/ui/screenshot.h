#pragma once

#include <QString>

class QWidget;

// Renders the widget (with its children) into
// $QUORVANE_SCREENSHOT_DIR/<name>.png, creating the folder when needed, and
// returns the file's path. Returns an empty text when the variable is not set
// or the file cannot be written. The widget is laid out and its pending builds
// run first.
QString saveScreenshot(QWidget& widget, const QString& name);
