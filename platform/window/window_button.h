#pragma once

#include <QAbstractButton>
#include <QColor>

#include "hover/hover_tracker.h"

namespace desktop {

// One of the three window buttons, drawn as a thin glyph with a hover wash;
// the close button turns red under the pointer.
class WindowButton : public QAbstractButton {
    Q_OBJECT

  public:
    enum class Kind { minimize, maximize, restore, close };

    explicit WindowButton(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    void setForeground(const QColor& color);
    QColor foreground() const { return foreground_; }

    QSize sizeHint() const override { return {46, 29}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    QColor foreground_{0xFF, 0xFF, 0xFF};
    hover::HoverTracker* hover_ = new hover::HoverTracker(this);  // a child of this widget
};

}  // namespace desktop
