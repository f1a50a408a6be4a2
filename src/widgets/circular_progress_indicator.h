#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include "theme/app_colors.h"

// A Material indeterminate circular progress indicator: an arc that turns
// while its length breathes between 20 and 270 degrees, in a square box. It
// animates only while it is visible. The default look is the loading
// indicator of the tools (36 x 36, stroke 4, the app's blue); the status bar
// draws a smaller white one with the same widget and its own Look.
class CircularProgressIndicator : public QWidget {
    Q_OBJECT

  public:
    struct Look {
        int boxSize = 36;  // the widget is a square of this side
        double strokeWidth = 4;
        QColor color = QColor(AppColors::blue);
        int cycleMs = 1333;  // one turn of the breathing: long to short and back
        // The arc, box and stroke alike, is drawn scaled by this about the
        // centre of the box; the widget keeps its size.
        double scale = 1.0;
        // How far the arc's tail falls behind as it grows: 0 for a tail that
        // turns at the steady rate, 90 for one that lags a quarter turn at
        // the longest.
        double tailLagDegrees = 0;
    };

    explicit CircularProgressIndicator(QWidget* parent = nullptr);
    explicit CircularProgressIndicator(const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    bool isSpinning() const { return spin_.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override { return {look_.boxSize, look_.boxSize}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    Look look_;
    QVariantAnimation spin_;
    double phase_ = 0;  // 0..1 through one cycle
};
