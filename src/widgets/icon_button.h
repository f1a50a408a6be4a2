#pragma once

#include <QAbstractButton>
#include <QColor>

#include "hover/hover_tracker.h"

// A Material icon button: one glyph of the Material Icons font, centred in a
// 40 x 40 target with a round hover and press wash.
class IconButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit IconButton(char16_t glyph, int iconSize = 24, QWidget* parent = nullptr);

    void setIconColor(const QColor& color);
    void setGlyph(char16_t glyph) {
        glyph_ = glyph;
        update();
    }
    QColor iconColor() const { return color_; }
    char16_t glyph() const { return glyph_; }
    int iconSize() const { return iconSize_; }

    QSize sizeHint() const override { return {40, 40}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    char16_t glyph_;
    int iconSize_;
    QColor color_;
    QString namedAfterTip_;  // the accessible name taken from the tool tip
    hover::HoverTracker* hover_ = new hover::HoverTracker(this);  // a child of this widget
};
