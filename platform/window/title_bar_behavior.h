#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace desktop {

// Makes a widget behave like a title bar: dragging it moves its window
// (through the window manager when it can, by itself otherwise) and a double
// click maximises or restores the window. Presses that a child widget takes,
// such as a button's, are left alone.
class TitleBarBehavior : public QObject {
    Q_OBJECT

  public:
    // Installs the behaviour on `strip`; it lives as long as the strip.
    static TitleBarBehavior* install(QWidget* strip);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit TitleBarBehavior(QWidget* strip);

    QWidget* strip_;
    bool moving_ = false;
    QPoint pressOffset_;  // pointer position relative to the window's top-left
};

}  // namespace desktop
