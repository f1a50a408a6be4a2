#pragma once

#include <QAccessible>

class QKeyEvent;
class QWidget;

// What assistive technology learns of the widgets that paint themselves.
//
// Qt describes its own widgets; a plain QWidget that acts as a control (a
// request tab, a clickable heading) reads as a nameless pane unless it says
// what it is. setAccessibleRole() gives such a widget a role; its name is the
// widget's accessibleName(), and "press" does what Space does on it. The
// switch and the slider of this folder describe themselves as a check box
// and a slider with their state and value.
namespace accessibility {

// Makes `widget` read as a control of `role`. Call before the widget is
// first asked for (in its constructor).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Marks a control given a role above as the selected one of its group (the
// request tab on screen).
void setAccessibleSelected(QWidget* widget, bool selected);

// Installs the descriptions above once; every widget that needs one calls it.
void installInterfaces();

// Return, Enter or Space without a modifier: the keys that press a control.
bool isActivationKey(const QKeyEvent* event);

}  // namespace accessibility
