/*
 * Paints one window button and keeps its tool tip and accessible name in step with its kind. The
 * background reacts to hover, as reported by the HoverTracker child, and to the button being held
 * down. Each glyph is drawn with a one-pixel pen around the widget's centre, within ten pixels
 * each way.
 */
#include "window/window_button.h"

#include <QPainter>
#include <QPainterPath>

namespace desktop {

namespace {

// What the button does, for its tool tip and for assistive technology.
QString nameOf(WindowButton::Kind kind) {
    switch (kind) {
        case WindowButton::Kind::minimize:
            return WindowButton::tr("Minimize");
        case WindowButton::Kind::maximize:
            return WindowButton::tr("Maximize");
        case WindowButton::Kind::restore:
            return WindowButton::tr("Restore");
        case WindowButton::Kind::close:
            return WindowButton::tr("Close");
    }
    // This is reached only for a value outside the enum, which gets an empty name.
    return {};
}

}  // namespace

WindowButton::WindowButton(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    // Tab reaches it; a click does not take the focus from what the user works in.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    // The size is fixed to the size hint, so layouts neither stretch nor shrink the button.
    setFixedSize(sizeHint());
    setToolTip(nameOf(kind));
    setAccessibleName(nameOf(kind));
}

void WindowButton::setKind(Kind kind) {
    // The same kind returns early, with no relabelling or repaint.
    if (kind == kind_) {
        return;
    }
    kind_ = kind;
    setToolTip(nameOf(kind));
    setAccessibleName(nameOf(kind));
    update();
}

void WindowButton::setForeground(const QColor& color) {
    foreground_ = color;
    update();
}

void WindowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor glyph = foreground_;
    // Under the pointer or held down, the close button gets an opaque fill, in a different colour
    // while held, and a white glyph. Other kinds get a wash of the foreground colour, denser while
    // pressed (alpha 0.16 against 0.10).
    if (kind_ == Kind::close && (hover_->isHovered() || isDown())) {
        p.fillRect(rect(), isDown() ? QColor(0xF1, 0x70, 0x7A) : QColor(0xE8, 0x11, 0x23));
        glyph = Qt::white;
    } else if (hover_->isHovered() || isDown()) {
        QColor wash = foreground_;
        wash.setAlphaF(isDown() ? 0.16 : 0.10);
        p.fillRect(rect(), wash);
    }

    QPen pen(glyph, 1.0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = QRectF(rect()).center();
    const double h = 5.0;  // half the glyph's extent
    switch (kind_) {
        case Kind::minimize:
            p.drawLine(QPointF(c.x() - h, c.y() + 0.5), QPointF(c.x() + h, c.y() + 0.5));
            break;
        case Kind::maximize:
            p.drawRoundedRect(QRectF(c.x() - h + 0.5, c.y() - h + 0.5, 2 * h - 1, 2 * h - 1), 1, 1);
            break;
        case Kind::restore: {
            // Restore draws a front square 2 lower and 2 smaller, then a path tracing only the top
            // and right edges of a back square offset 2 right and 2 up.
            const QRectF front(c.x() - h + 0.5, c.y() - h + 2.5, 2 * h - 3, 2 * h - 3);
            p.drawRoundedRect(front, 1, 1);
            QPainterPath back;
            back.moveTo(front.left() + 2, front.top() - 0);
            back.lineTo(front.left() + 2, front.top() - 2);
            back.lineTo(front.right() + 2, front.top() - 2);
            back.lineTo(front.right() + 2, front.bottom() - 2);
            back.lineTo(front.right(), front.bottom() - 2);
            p.drawPath(back);
            break;
        }
        case Kind::close:
            p.drawLine(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
            p.drawLine(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h));
            break;
    }
}

}  // namespace desktop
