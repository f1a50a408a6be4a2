/*
 * Implements a top-level window without a native frame that fills itself with one content widget,
 * paints an optional background colour and resizes from a band along its edges. Once a native
 * window exists, this widget filters that window's mouse events. A move with no button held sets
 * the resize cursor from edgesAt. A left press in the band first asks the window manager for a
 * system resize; otherwise the filter drives the resize itself through resizeEdges_ and the
 * recorded start point and geometry until release.
 */
#include "window/frameless_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include "window/window_buttons.h"

namespace desktop {

// Qt::Window makes this a top-level window even when it has a parent.
FramelessWindow::FramelessWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window itself has no minimum size (the content's minimum would
    // otherwise become the window's); dragging an edge still stops there.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMouseTracking(true);
}

void FramelessWindow::setContent(QWidget* content) {
    // The window owns its content, so the old widget is removed and deleted; passing nullptr just
    // clears it.
    if (content_ != nullptr) {
        layout()->removeWidget(content_);
        delete content_;
    }
    content_ = content;
    if (content_ != nullptr) {
        layout()->addWidget(content_);
        // New content takes the current button visibility, so calling setWindowButtonsVisible
        // before or after setContent ends the same way.
        for (WindowButtons* buttons : content_->findChildren<WindowButtons*>()) {
            buttons->setVisible(windowButtonsVisible_);
        }
    }
}

void FramelessWindow::setWindowButtonsVisible(bool visible) {
    if (visible == windowButtonsVisible_) {
        return;
    }
    windowButtonsVisible_ = visible;
    for (WindowButtons* buttons : findChildren<WindowButtons*>()) {
        buttons->setVisible(visible);
    }
    emit windowButtonsVisibleChanged(visible);
}

Qt::Edges FramelessWindow::edgesAt(QPoint pos) const {
    Qt::Edges edges;
    // No edges while a native frame is on, because the window manager resizes the window then.
    if (isMaximized() || isFullScreen() || !windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return edges;
    }
    // Example with margin 5 and width 800: x 0–4 gives LeftEdge and x 795–799 gives RightEdge. The
    // else makes the two sides exclusive.
    if (pos.x() < resizeMargin) {
        edges |= Qt::LeftEdge;
    } else if (pos.x() >= width() - resizeMargin) {
        edges |= Qt::RightEdge;
    }
    if (pos.y() < resizeMargin) {
        edges |= Qt::TopEdge;
    } else if (pos.y() >= height() - resizeMargin) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

// Painted rather than kept in the palette: a style sheet re-polishing the
// window would reset a palette colour.
void FramelessWindow::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void FramelessWindow::paintEvent(QPaintEvent*) {
    if (!background_.isValid()) {
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), background_);
}

void FramelessWindow::toggleMaximized() {
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

bool FramelessWindow::event(QEvent* event) {
    // The native window may not exist at construction, so both events try again; watchNativeWindow
    // ignores repeats.
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
        watchNativeWindow();
    }
    return QWidget::event(event);
}

// The native window sees every mouse event before the widget under the pointer
// does, so the edge band works over any content.
void FramelessWindow::watchNativeWindow() {
    QWindow* native = windowHandle();
    if (native == nullptr || watchingNativeWindow_) {
        return;
    }
    native->installEventFilter(this);
    watchingNativeWindow_ = true;
}

void FramelessWindow::updateCursor(Qt::Edges edges) {
    QWindow* native = windowHandle();
    if (native == nullptr) {
        return;
    }
    // Top-left and bottom-right corners share one diagonal shape, and the other two corners share
    // the other; a single side gets a horizontal or vertical cursor.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
        shape = Qt::SizeFDiagCursor;
    } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
        shape = Qt::SizeBDiagCursor;
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        shape = Qt::SizeHorCursor;
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        shape = Qt::SizeVerCursor;
    }
    // The cursor is unset only when this code set it, so a hover with no edge leaves a cursor set
    // elsewhere alone.
    if (edges) {
        native->setCursor(shape);
        cursorOverridden_ = true;
    } else if (cursorOverridden_) {
        native->unsetCursor();
        cursorOverridden_ = false;
    }
}

bool FramelessWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // During a self-driven resize, each move rebuilds the geometry from the start geometry
            // plus the total pointer offset, so no move depends on the one before.
            if (resizeEdges_) {
                const QPoint d = e->globalPosition().toPoint() - resizeStartGlobal_;
                QRect g = resizeStartGeometry_;
                // The minimum is at least twice the margin plus one (11×11 for margin 5), so the
                // two edge bands never overlap.
                const QSize min =
                    minimumSizeHint().expandedTo(QSize(2 * resizeMargin + 1, 2 * resizeMargin + 1));
                // Each moved edge is clamped against the opposite one. Dragging the left edge
                // right past the limit stops it min.width() left of the right edge.
                if (resizeEdges_ & Qt::LeftEdge) {
                    g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
                }
                if (resizeEdges_ & Qt::RightEdge) {
                    g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
                }
                if (resizeEdges_ & Qt::TopEdge) {
                    g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
                }
                if (resizeEdges_ & Qt::BottomEdge) {
                    g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
                }
                setGeometry(g);
                return true;
            }
            // Only hover moves change the cursor; a move with a button held belongs to whatever
            // took the press.
            if (e->buttons() == Qt::NoButton) {
                updateCursor(edgesAt(e->position().toPoint()));
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            const Qt::Edges edges = edgesAt(e->position().toPoint());
            if (e->button() != Qt::LeftButton || !edges) {
                break;
            }
            // When the window manager takes the resize, it drives the whole drag, so no state is
            // recorded.
            if (windowHandle()->startSystemResize(edges)) {
                return true;
            }
            // The press point and geometry recorded here are the base for every later MouseMove
            // until the release clears resizeEdges_.
            resizeEdges_ = edges;
            resizeStartGlobal_ = e->globalPosition().toPoint();
            resizeStartGeometry_ = geometry();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (resizeEdges_) {
                resizeEdges_ = {};
                return true;
            }
            break;
        case QEvent::Leave:
            // During a self-driven resize the pointer may leave the window, so the resize cursor
            // is kept.
            if (!resizeEdges_) {
                updateCursor({});
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace desktop
