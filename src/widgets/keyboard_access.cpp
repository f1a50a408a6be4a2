#include "widgets/keyboard_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

#include "widgets/accessible_role.h"
#include "widgets/focus_ring.h"

namespace {

// A field the user types into: its caret and border show the focus.
bool showsItsOwnFocus(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        return !rich->isReadOnly();
    }
    return false;
}

}  // namespace

KeyboardAccess::KeyboardAccess(QWidget* root) : QObject(root), root_(root) {
    accessibility::installInterfaces();
    qApp->installEventFilter(this);
}

QWidget* KeyboardAccess::ringedWidget() const {
    return ring_ && ring_->isVisible() ? ring_->target() : nullptr;
}

bool KeyboardAccess::belongsToRoot(const QWidget* widget) const {
    return widget != nullptr && (widget == root_ || root_->isAncestorOf(widget));
}

void KeyboardAccess::showRing(QWidget* widget) {
    keyboardFocus_ = widget;
    // Into view, with its ring, when Tab takes the focus into a list that
    // scrolls (the request tabs, the rail).
    for (QWidget* above = widget->parentWidget(); above != nullptr && above != root_;
         above = above->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(above)) {
            if (area->widget() != nullptr && area->widget()->isAncestorOf(widget)) {
                area->ensureWidgetVisible(widget, FocusRing::ringWidth + 2,
                                          FocusRing::ringWidth + 2);
            }
        }
    }
    if (showsItsOwnFocus(widget)) {
        hideRing();
        return;
    }
    if (!ring_) {
        ring_ = new FocusRing(root_);
    }
    ring_->follow(widget);
}

void KeyboardAccess::hideRing() {
    if (ring_) {
        ring_->follow(nullptr);
    }
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn: {
            if (!belongsToRoot(widget)) {
                break;
            }
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::MouseFocusReason:
                    keyboardFocus_ = nullptr;
                    hideRing();
                    break;
                case Qt::ActiveWindowFocusReason:
                case Qt::PopupFocusReason:
                    // Back from another window or a menu: as it was before.
                    if (widget == keyboardFocus_) {
                        showRing(widget);
                    } else {
                        hideRing();
                    }
                    break;
                default:
                    showRing(widget);
                    break;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The window around the root holds the focus itself (start-up
            // gives it to the window): Tab and Shift+Tab start from the root,
            // in its order, instead of the window's order of creation.
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                widget == root_->window() && widget != root_ && widget->hasFocus()) {
                QCoreApplication::sendEvent(root_, key);
                return true;
            }
            if (belongsToRoot(widget) && widget->hasFocus() && ringedWidget() != widget) {
                showRing(widget);
            }
            // Return and Enter press a focused button anywhere in the
            // application (the dialogs it opens too), as Space does.
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (button != nullptr && button->hasFocus() && accessibility::isActivationKey(key) &&
                key->key() != Qt::Key_Space) {
                if (!key->isAutoRepeat() && button->isEnabled()) {
                    button->click();
                }
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}
