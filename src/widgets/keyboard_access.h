#pragma once

#include <QObject>
#include <QPointer>

class FocusRing;
class QWidget;

// The keyboard's way through one window (the root and everything in it):
//
// - The widget with the focus shows a FocusRing once the keyboard is in use:
//   after Tab, Shift+Tab or a shortcut moved the focus there, or after any
//   key while it has it. A click that gives a widget the focus shows none,
//   as a click shows where it went anyway. Text being typed into shows its
//   caret and its own focus border instead.
// - Return and Enter press a focused button, as Space does.
//
// Tab order itself is focus_order's, which the root calls from its
// focusNextPrevChild(); while the window around the root holds the focus
// itself, Tab goes to the root.
class KeyboardAccess : public QObject {
    Q_OBJECT

  public:
    // Watches the application's events for `root`; a child of `root`.
    explicit KeyboardAccess(QWidget* root);

    // The widget ringed now; null when no ring shows.
    QWidget* ringedWidget() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool belongsToRoot(const QWidget* widget) const;
    void showRing(QWidget* widget);
    void hideRing();

    QWidget* root_;
    QPointer<FocusRing> ring_;
    // The last widget the keyboard took the focus to: ringed again when the
    // window comes back to it.
    QPointer<QWidget> keyboardFocus_;
};
