#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace hover {

// Whether the pointer is over one widget, for a widget that paints its own
// hover look. It follows the widget's Enter and Leave events, and also ends
// the hover when the widget is hidden or the pointer leaves the widget's
// window (a Leave the widget itself may never get). A disabled widget is
// never hovered; enabled again under a pointer that stayed, it is. Every
// change of isHovered() repaints the widget.
//
// Made with the widget as its parent, so it lives as long as the widget.
class HoverTracker : public QObject {
    Q_OBJECT

  public:
    explicit HoverTracker(QWidget* widget);

    bool isHovered() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setPointerOver(bool over);
    void watchWindow();

    QWidget* widget_;
    QPointer<QWidget> window_;  // the widget's window, watched for its Leave
    bool pointerOver_ = false;
};

}  // namespace hover
