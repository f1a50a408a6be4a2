#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// A text style that sets only a size and a colour; family and weight come from
// the application's default text font.
struct TextStyle {
    int size = 14;
    QColor color;

    QFont font() const;
    // Gives the widget this style's font and text colour.
    void applyTo(QWidget& widget) const;
};
