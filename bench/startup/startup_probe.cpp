// Starts the application exactly as main() does and, once the shown window
// has painted its first frame, prints one report line and exits:
//   quorvane-startup: rss_kb=<resident memory> peak_kb=<peak resident memory>
#include <QApplication>

#include "first_frame_report.h"
#include "provider/provider_container.h"
#include "shell/startup.h"
#include "window/frameless_window.h"
#include "window/window_control.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Startup::prepareApplication();

    provider::ProviderContainer container;
    desktop::FramelessWindow window;
    FirstFrameReport report(window);
    desktop::WindowControl control(window);
    Startup startup(container, window, control);
    QCoro::Task<> started = startup.run();
    return QApplication::exec();
}
