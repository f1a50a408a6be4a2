/*
 * Makes a strip act as a title bar through an event filter, which is a QObject child of the strip.
 * A left press first asks the window manager to move the window. When it will not, the filter
 * records the pointer's offset from the window's corner. It then moves the window on each
 * MouseMove until release, with moving_ marking the drag.
 */
#include "window/title_bar_behavior.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "window/frameless_window.h"

namespace desktop {

TitleBarBehavior* TitleBarBehavior::install(QWidget* strip) {
    return new TitleBarBehavior(strip);
}

TitleBarBehavior::TitleBarBehavior(QWidget* strip) : QObject(strip), strip_(strip) {
    strip_->installEventFilter(this);
}

bool TitleBarBehavior::eventFilter(QObject* watched, QEvent* event) {
    if (watched != strip_) {
        return false;
    }
    QWidget* window = strip_->window();
    switch (event->type()) {
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) {
                return false;
            }
            // A double click ends any drag that its first press started.
            moving_ = false;
            if (auto* frameless = qobject_cast<FramelessWindow*>(window)) {
                frameless->toggleMaximized();
            } else if (window->isMaximized()) {
                window->showNormal();
            } else {
                window->showMaximized();
            }
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Only a left press on a top-level window that is not full screen moves it; other
            // presses go on to the strip.
            if (e->button() != Qt::LeftButton || !window->isWindow() || window->isFullScreen()) {
                return false;
            }
            QWindow* native = window->windowHandle();
            if (native != nullptr && native->startSystemMove()) {
                return true;
            }
            // No window manager move: follow the pointer ourselves. A maximised
            // window is not dragged out of its state.
            if (window->isMaximized()) {
                return true;
            }
            moving_ = true;
            // Example: a press at global (300,10) with the window at (200,0) gives the offset
            // (100,10), so the pointer at (500,40) moves the window to (400,30).
            pressOffset_ = e->globalPosition().toPoint() - window->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!moving_) {
                return false;
            }
            window->move(e->globalPosition().toPoint() - pressOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (moving_) {
                moving_ = false;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace desktop
