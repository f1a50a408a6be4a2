#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// The longest time the UI thread went without turning its event loop while
// a user action ran and its effects came in: the longest gap between two
// ticks of a 1 ms timer, the action's own run included (it runs between
// two ticks). What a person feels as the window freezing.
class UiStallMeter {
  public:
    struct Result {
        double longestStallMs = 0;
        double actionMs = 0;     // the action's own run
        double untilDoneMs = 0;  // from the action to `done`
        bool done = false;       // false: timed out
    };

    // Runs `action`, then the event loop until `done()` holds, then for
    // `afterMs` more, so that work the action left queued (deleting
    // widgets, laying out, painting) is counted too.
    template <class Action, class Done>
    static Result measure(Action&& action, Done&& done, int afterMs = 200, int timeoutMs = 120000) {
        Result result;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            result.longestStallMs = std::max(result.longestStallMs,
                                             static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticker.start();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        sinceTick.start();
        clock.start();
        action();
        result.actionMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const QDeadlineTimer deadline(timeoutMs);
        while (!(result.done = done()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        result.untilDoneMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const QDeadlineTimer after(afterMs);
        while (!after.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        result.longestStallMs =
            std::max(result.longestStallMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        return result;
    }
};
