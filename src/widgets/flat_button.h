#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <optional>

#include "hover/hover_tracker.h"

// A Material flat (text) button: an optional icon glyph, a gap, and a label,
// inside a padding, with the hover and press wash of the Material state layer.
class FlatButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit FlatButton(QWidget* parent = nullptr);

    void setIconGlyph(std::optional<char16_t> glyph, int size = 24);
    void setIconColor(const QColor& color);
    void setLabelColor(const QColor& color);
    void setPadding(QMargins padding);
    void setGap(int gap);
    void setLabelFont(const QFont& font);

    QColor iconColor() const { return iconColor_; }
    QColor labelColor() const { return labelColor_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::optional<char16_t> glyph_;
    int iconSize_ = 24;
    QColor iconColor_;
    QColor labelColor_;
    QMargins padding_{12, 10, 12, 10};
    int gap_ = 8;
    QFont labelFont_;
    hover::HoverTracker* hover_ = new hover::HoverTracker(this);  // a child of this widget
};
