#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// A Material indeterminate circular progress indicator: an arc that turns
// and grows and shrinks, in a square box (36 x 36 by default, stroke 4). It
// animates only while it is visible.
class CircularProgressIndicator : public QWidget {
    Q_OBJECT

  public:
    explicit CircularProgressIndicator(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setStrokeWidth(double width);

    bool isSpinning() const { return spin_.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override { return {36, 36}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QVariantAnimation spin_;
    double phase_ = 0;  // 0..1 through one cycle
    QColor color_;
    double strokeWidth_ = 4;
};
