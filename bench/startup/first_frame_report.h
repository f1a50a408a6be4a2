#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

// After the first paint of `window` while it is shown, prints one line and
// exits the event loop:
//   quorvane-startup: rss_kb=<resident memory> peak_kb=<peak resident memory>
class FirstFrameReport : public QObject {
  public:
    explicit FirstFrameReport(QWidget& window) : window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && window_.isVisible() &&
            !reported_) {
            reported_ = true;
            // Queued, so the paint in progress completes first.
            QTimer::singleShot(0, [] {
                std::fprintf(stdout, "quorvane-startup: rss_kb=%ld peak_kb=%ld\n",
                             statusKb("VmRSS:"), statusKb("VmHWM:"));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    static long statusKb(const char* field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field)) {
                return line.mid(static_cast<qsizetype>(qstrlen(field)))
                    .trimmed()
                    .split(' ')
                    .first()
                    .toLong();
            }
        }
        return -1;
    }

    QWidget& window_;
    bool reported_ = false;
};
