// The floor the application's start-up is measured against: an empty Qt
// Widgets window with one label, built with the same Qt, that prints the same
// report line as the start-up probe after its first paint and exits.
#include <QApplication>
#include <QLabel>

#include "first_frame_report.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Quorvane"));
    window.resize(1100, 700);
    FirstFrameReport report(window);
    window.show();
    return QApplication::exec();
}
