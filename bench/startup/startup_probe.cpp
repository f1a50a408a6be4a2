// Starts the application exactly as main() does and, once the shown window
// has painted its first frame, prints one report line and exits:
//   quorvane-startup: rss_kb=<resident memory>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "provider/provider_container.h"
#include "shell/startup.h"
#include "window/frameless_window.h"
#include "window/window_control.h"

namespace {

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Reports after the first paint of the window that happens while it is shown.
class FirstFrameWatch : public QObject {
  public:
    explicit FirstFrameWatch(QWidget& window) : window_(window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && window_.isVisible() &&
            !reported_) {
            reported_ = true;
            // Queued, so the paint in progress completes first.
            QTimer::singleShot(0, [] {
                std::fprintf(stdout, "quorvane-startup: rss_kb=%ld\n", residentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    QWidget& window_;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Startup::prepareApplication();

    provider::ProviderContainer container;
    desktop::FramelessWindow window;
    FirstFrameWatch watch(window);
    desktop::WindowControl control(window);
    Startup startup(container, window, control);
    QCoro::Task<> started = startup.run();
    return QApplication::exec();
}
