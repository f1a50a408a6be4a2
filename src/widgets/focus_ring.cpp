/*
 * Draws a focus ring as an overlay beside its target rather than inside it. follow() moves the
 * ring into the target's parent and tracks the target through an event filter. place() sizes the
 * ring to the target grown by kOutset and clipped to the parent, and paintEvent strokes the
 * rounded outline. Mouse events pass through it and it never takes the focus.
 */
#include "widgets/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "theme/app_colors.h"

namespace {

// The ring's outer edge beyond the target's edge: a pixel of gap, then the ring.
constexpr int kOutset = FocusRing::ringWidth + 1;

}  // namespace

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* target) {
    // The filter moves only when the target changes, so repeated follow() calls do not install it
    // twice.
    if (target != target_) {
        if (target_) {
            target_->removeEventFilter(this);
        }
        target_ = target;
        if (target_) {
            target_->installEventFilter(this);
        }
    }
    // A target with no parent widget has no parent to share, so the ring hides.
    if (!target_ || target_->parentWidget() == nullptr) {
        hide();
        return;
    }
    if (parentWidget() != target_->parentWidget()) {
        // Qt hides a widget when its parent changes; place() shows it again.
        setParent(target_->parentWidget());
    }
    place();
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    const QRect around = target_->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset);
    // Clipped to the parent, so near the parent's edge the ring's widget is narrower than the full
    // outset.
    setGeometry(around.intersected(parentWidget()->rect()));
    show();
    // Raised above its siblings, the target included, so the ring is drawn on top.
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            case QEvent::ParentChange:
                // On reparenting, the ring drops its target and hides instead of following into
                // the new parent.
                follow(nullptr);
                break;
            default:
                break;
        }
    }
    // Never consumes the event; the target still receives everything.
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!target_) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double half = ringWidth / 2.0;
    // The pen's middle line: a pixel outside the target where there is room,
    // else just inside this widget's edges.
    QRectF ring = QRectF(target_->geometry().translated(-pos()))
                      .adjusted(-1 - half, -1 - half, 1 + half, 1 + half);
    // Inset by half the pen so the stroke stays inside this widget where the ring was clipped.
    ring = ring.intersected(QRectF(rect()).adjusted(half, half, -half, -half));
    const QVariant shape = target_->property("focusRingRadius");
    const double radius =
        shape.isValid() ? std::min(shape.toDouble() + 1 + half, ring.height() / 2) : 4.0;
    p.setPen(QPen(QColor(AppColors::blue), ringWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(ring, radius, radius);
}
