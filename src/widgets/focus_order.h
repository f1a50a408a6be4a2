#pragma once

#include <QList>

class QWidget;

// Tab and Shift+Tab in reading order: the order in which a reader takes in
// the screen, not the order in which its widgets happened to be made. Each
// widget's children are read in rows, top to bottom, and each row left to
// right; a child is read whole (with its own children) before the next.
// Widgets come and go on these screens (tabs, header rows, sections that
// open), so the order is worked out from the layout at each key press.
namespace focus_order {

// The widgets under `root` that Tab stops at, in reading order: shown,
// enabled, taking the focus by Tab, and not handing it to a proxy.
QList<QWidget*> tabStops(QWidget* root);

// The tab stops of each region in turn, each region in reading order.
QList<QWidget*> tabStops(const QList<QWidget*>& regions);

// Gives the focus to the tab stop of the regions after (or before) the one
// that has it, wrapping around at either end. False when there is no stop.
bool moveFocus(const QList<QWidget*>& regions, bool next);

}  // namespace focus_order
