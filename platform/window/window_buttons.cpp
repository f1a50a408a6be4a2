/*
 * Builds a row of three WindowButtons and connects each click to an action on the top-level window
 * that holds the row. That window can change when the row is reparented. So on ParentChange and
 * Show, followWindow moves an event filter to the current window. On each WindowStateChange, the
 * filter switches the middle button between maximize and restore.
 */
#include "window/window_buttons.h"

#include <QEvent>
#include <QHBoxLayout>

#include "window/frameless_window.h"
#include "window/window_button.h"

namespace desktop {

WindowButtons::WindowButtons(QWidget* parent)
    : QWidget(parent),
      minimize_(new WindowButton(WindowButton::Kind::minimize, this)),
      maximize_(new WindowButton(WindowButton::Kind::maximize, this)),
      close_(new WindowButton(WindowButton::Kind::close, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(minimize_);
    row->addWidget(maximize_);
    row->addWidget(close_);

    // window() is read at click time, so each action reaches the current window after a reparent.
    connect(minimize_, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximize_, &QAbstractButton::clicked, this, [this] {
        QWidget* w = window();
        if (auto* frameless = qobject_cast<FramelessWindow*>(w)) {
            frameless->toggleMaximized();
        } else if (w->isMaximized()) {
            w->showNormal();
        } else {
            w->showMaximized();
        }
    });
    connect(close_, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

void WindowButtons::setForeground(const QColor& color) {
    minimize_->setForeground(color);
    maximize_->setForeground(color);
    close_->setForeground(color);
}

bool WindowButtons::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        followWindow();
    }
    return QWidget::event(event);
}

void WindowButtons::followWindow() {
    QWidget* w = window();
    // Nothing happens when the window is unchanged, or when the row is itself top-level.
    if (w == watchedWindow_ || w == this) {
        return;
    }
    // The QPointer becomes null when the old window is destroyed, so that case skips the removal.
    if (watchedWindow_) {
        watchedWindow_->removeEventFilter(this);
    }
    watchedWindow_ = w;
    w->installEventFilter(this);
    // Syncing on attach covers a window that was already maximised before the row joined it.
    syncMaximizeGlyph();
}

bool WindowButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange) {
        syncMaximizeGlyph();
    }
    return QWidget::eventFilter(watched, event);
}

void WindowButtons::syncMaximizeGlyph() {
    const bool maximized = watchedWindow_ && watchedWindow_->isMaximized();
    maximize_->setKind(maximized ? WindowButton::Kind::restore : WindowButton::Kind::maximize);
}

}  // namespace desktop
