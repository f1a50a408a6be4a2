#pragma once

#include <QAbstractButton>
#include <QColor>

// A small Material check box drawn from the icon font: a blue filled box with
// a tick when checked, an outlined box in the off colour when not. Checkable;
// a click toggles it and emits toggled().
class MaterialCheckBox : public QAbstractButton {
    Q_OBJECT

  public:
    explicit MaterialCheckBox(QWidget* parent = nullptr);

    // The outline's colour while unchecked (the theme's grey).
    void setOffColor(const QColor& color);
    QColor offColor() const { return offColor_; }
    // The colour the box is drawn in now.
    QColor shownColor() const;

    QSize sizeHint() const override { return {24, 24}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor offColor_;
};
