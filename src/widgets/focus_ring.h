#pragma once

#include <QPointer>
#include <QWidget>

// A 2 px blue ring around the widget that has the keyboard focus, drawn
// over that widget's parent a pixel outside its edges (inside them where
// the parent has no room). The one blue of the app reads on the dark page,
// the light page and the grey of a marked entry alike. It takes no clicks
// and no focus, and follows its widget as it moves, resizes and hides.
//
// A widget whose shape is round says so with the property
// `focusRingRadius` (its corner radius); the ring then follows the curve.
class FocusRing : public QWidget {
    Q_OBJECT

  public:
    static constexpr int ringWidth = 2;

    explicit FocusRing(QWidget* parent = nullptr);

    // Rings `target`; null hides the ring.
    void follow(QWidget* target);
    QWidget* target() const { return target_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QPointer<QWidget> target_;
};
