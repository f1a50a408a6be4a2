/*
 * Writes widget renders or test-made images as PNG files under the folder named by
 * QUORVANE_SCREENSHOT_DIR, doing nothing when that variable is empty.
 */
#include "screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace {

// Where a screenshot of that name goes, or empty when none is written.
QString screenshotPath(const QString& name) {
    const QString dir = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
    // The folder is created on demand; if that fails, nothing is written.
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        return {};
    }
    return QDir(dir).filePath(name + QStringLiteral(".png"));
}

}  // namespace

QString saveScreenshot(QWidget& widget, const QString& name) {
    const QString path = screenshotPath(name);
    if (path.isEmpty()) {
        return {};
    }
    QCoreApplication::processEvents();
    widget.ensurePolished();
    if (widget.layout() != nullptr) {
        widget.layout()->activate();
    }
    // grab() renders the widget and its children at their current size; a failed save gives an
    // empty path.
    return widget.grab().save(path) ? path : QString();
}

QString saveScreenshot(const QPixmap& image, const QString& name) {
    const QString path = screenshotPath(name);
    return !path.isEmpty() && image.save(path) ? path : QString();
}
