#pragma once

#include <QWidget>

#include "hover/hover_tracker.h"

// A continuous Material 3 slider in the light scheme: a 4 px track across the
// width (inset by the thumb's 20 px halo on each side), its active part 6 px
// high in blue left of the thumb, a 20 px blue thumb with a light shadow, and a
// 40 px halo around the thumb while it is hovered (8 % blue), focused or
// dragged (12 %).
//
// The user moves it by dragging, by pressing anywhere on the track (the thumb
// jumps there and follows the drag), with the arrow keys (one single step),
// Page Up/Down (a tenth of the range), Home/End, and the mouse wheel (one
// single step a notch). Every movement that changes the value emits moved()
// with the value exactly as the pointer gives it (no steps, no rounding),
// always inside [minimum, maximum]. setValue() shows a value without emitting,
// so an owner that binds the slider to a state shows what the state holds.
class MaterialSlider : public QWidget {
    Q_OBJECT

  public:
    static constexpr int preferredHeight = 40;
    static constexpr double haloRadius = 20;
    static constexpr double thumbRadius = 10;

    MaterialSlider(double minimum, double maximum, QWidget* parent = nullptr);

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    // Shows `value`, clamped to the range; emits nothing.
    void setValue(double value);

    // What an arrow key or a wheel notch moves; a hundredth of the range unless set.
    double singleStep() const { return singleStep_; }
    void setSingleStep(double step);

    // Takes a value the user chose (a key, the pointer, assistive
    // technology): clamps it, shows it and emits moved() when it differs from
    // the shown one. Returns whether it did.
    bool moveTo(double value);

    // The track's line from the left to the right end, in widget coordinates.
    QRectF trackRect() const;
    // The value under a horizontal position (clamped to the range), and the
    // position of a value's thumb centre.
    double valueAt(double x) const;
    double positionOf(double value) const;

    bool isDragging() const { return dragging_; }
    bool isHovered() const { return hover_->isHovered(); }

    QSize sizeHint() const override { return {200, preferredHeight}; }
    QSize minimumSizeHint() const override {
        return {static_cast<int>(4 * haloRadius), preferredHeight};
    }

  signals:
    // The user moved the thumb to `value`.
    void moved(double value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    double minimum_;
    double maximum_;
    double value_;
    double singleStep_;
    double wheelRemainder_ = 0;  // high-resolution wheels send parts of a notch
    bool dragging_ = false;
    hover::HoverTracker* hover_ = new hover::HoverTracker(this);  // a child of this widget
};
