/*
 * Tracks whether the pointer is over a widget by filtering the widget's events and, once the
 * pointer has entered, those of its window. It repaints whenever the combined hover changes. Enter
 * looks up the window and sets the flag; Leave and Hide on the widget, or Leave on its window,
 * clear it. An enable change only repaints, because isHovered() combines the flag with the enabled
 * state.
 */
#include "hover/hover_tracker.h"

#include <QEvent>
#include <QWidget>

namespace hover {

HoverTracker::HoverTracker(QWidget* widget) : QObject(widget), widget_(widget) {
    widget_->installEventFilter(this);
}

bool HoverTracker::isHovered() const {
    return pointerOver_ && widget_->isEnabled();
}

bool HoverTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        switch (event->type()) {
            case QEvent::Enter:
                // Looked up here: the widget may have moved to another window
                // with an ancestor since the last time.
                watchWindow();
                setPointerOver(true);
                break;
            case QEvent::Leave:
            case QEvent::Hide:
                setPointerOver(false);
                break;
            case QEvent::EnabledChange:
                widget_->update();  // isHovered() follows without a change of its own
                break;
            default:
                break;
        }
    } else if (watched == window_ && event->type() == QEvent::Leave) {
        setPointerOver(false);
    }
    return QObject::eventFilter(watched, event);
}

void HoverTracker::setPointerOver(bool over) {
    if (over == pointerOver_) {
        return;
    }
    // Compared before and after, so a flag change on a disabled widget, which stays unhovered,
    // repaints nothing.
    const bool wasHovered = isHovered();
    pointerOver_ = over;
    if (isHovered() != wasHovered) {
        widget_->update();
    }
}

void HoverTracker::watchWindow() {
    QWidget* window = widget_->window();
    if (window == window_) {
        return;
    }
    // A widget that is its own window keeps the filter installed by the constructor, so it is
    // neither removed nor installed twice.
    if (window_ != nullptr && window_ != widget_) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (window_ != widget_) {
        window_->installEventFilter(this);
    }
}

}  // namespace hover
