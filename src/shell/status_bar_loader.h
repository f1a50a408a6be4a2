#pragma once

#include <QVariantAnimation>
#include <QWidget>

// The status bar's busy indicator: an indeterminate circular progress
// indicator, white, stroke 2, in a 20 x 20 box, drawn scaled by 0.8 about its
// centre. It spins only while it is visible.
class StatusBarLoader : public QWidget {
    Q_OBJECT

  public:
    static constexpr int boxSize = 20;
    static constexpr double scale = 0.8;

    explicit StatusBarLoader(QWidget* parent = nullptr);

    bool isSpinning() const { return spin_.state() == QAbstractAnimation::Running; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QVariantAnimation spin_;
    double phase_ = 0;  // 0..1 through one cycle
};
