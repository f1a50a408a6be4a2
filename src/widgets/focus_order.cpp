/*
 * Works out Tab order from geometry at every call; nothing is cached between calls.
 * childrenInReadingOrder sorts a widget's shown children into rows. collect walks them depth
 * first, adding tab stops along the way. moveFocus finds the current stop in that list and steps
 * one place, wrapping at the ends.
 */
#include "widgets/focus_order.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace focus_order {

namespace {

bool isTabStop(const QWidget* widget) {
    // Needs the Tab bit itself, as StrongFocus and WheelFocus have and ClickFocus lacks. A widget
    // with a proxy is left out because its focus goes to the proxy.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
           widget->focusProxy() == nullptr;
}

// The shown children of `parent` in rows: a child whose middle lies within
// the height of the first child of the current row joins that row.
QList<QWidget*> childrenInReadingOrder(const QWidget* parent) {
    QList<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Top-level windows among the children are skipped, as are hidden children.
        if (child != nullptr && !child->isWindow() && child->isVisible()) {
            children.append(child);
        }
    }
    // Stable, so children with equal tops keep their child-list order.
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    auto rowStart = children.begin();
    while (rowStart != children.end()) {
        const QRect first = (*rowStart)->geometry();
        // A row ends at the first child whose centre lies below the first child's bottom. With a
        // first child at top 0, height 20 (bottom 19), a child at top 10, height 20 has centre y
        // 19 and joins the row.
        auto rowEnd = std::find_if(rowStart + 1, children.end(), [&first](const QWidget* w) {
            return w->geometry().center().y() > first.bottom();
        });
        std::stable_sort(rowStart, rowEnd, [](const QWidget* a, const QWidget* b) {
            return a->geometry().left() < b->geometry().left();
        });
        rowStart = rowEnd;
    }
    return children;
}

void collect(const QWidget* parent, QList<QWidget*>& stops) {
    for (QWidget* child : childrenInReadingOrder(parent)) {
        if (isTabStop(child)) {
            stops.append(child);
        }
        // Recurses into every child, stop or not, so controls inside plain containers are found.
        collect(child, stops);
    }
}

}  // namespace

QList<QWidget*> tabStops(QWidget* root) {
    QList<QWidget*> stops;
    collect(root, stops);
    return stops;
}

QList<QWidget*> tabStops(const QList<QWidget*>& regions) {
    QList<QWidget*> stops;
    for (QWidget* region : regions) {
        // A hidden region is skipped with all its contents; a shown region can itself be a stop.
        if (region->isVisible()) {
            if (isTabStop(region)) {
                stops.append(region);
            }
            collect(region, stops);
        }
    }
    return stops;
}

bool moveFocus(const QList<QWidget*>& regions, bool next) {
    const QList<QWidget*> stops = tabStops(regions);
    if (stops.isEmpty()) {
        return false;
    }
    // The stop that has the focus, or holds the widget that has it (the
    // line edit inside a combo box).
    qsizetype at = -1;
    // Climbs from the focus widget to the first ancestor found among the stops.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && at < 0; w = w->parentWidget()) {
        at = stops.indexOf(w);
    }
    const qsizetype count = stops.size();
    const qsizetype target =
        at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace focus_order
