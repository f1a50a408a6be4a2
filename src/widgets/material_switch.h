#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

#include "hover/hover_tracker.h"

// A Material 3 switch in the light scheme: a 52 x 32 track, blue with a white
// thumb when on, outlined with a small grey thumb when off; the thumb slides
// between the two. A click only emits clicked(): the owner decides the new
// state and sets it with setOn(), so the switch always shows the state it is
// bound to.
class MaterialSwitch : public QAbstractButton {
    Q_OBJECT

  public:
    explicit MaterialSwitch(QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    // Animates to the new state when the switch is visible.
    void setOn(bool on);

    // The 52 x 32 track centred in a 60 x 48 touch target.
    QSize sizeHint() const override { return {60, 48}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool on_ = false;
    double position_ = 0;  // 0 off, 1 on
    QVariantAnimation slide_;
    hover::HoverTracker* hover_ = new hover::HoverTracker(this);  // a child of this widget
};
