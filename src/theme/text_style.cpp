/*
 * Turns a size-and-colour style into a Roboto font and applies both to a widget; setting
 * WindowText and Text lets labels and text fields take the colour.
 */
#include "theme/text_style.h"

#include <QPalette>
#include <QWidget>

#include "theme/app_fonts.h"

QFont TextStyle::font() const {
    return AppFonts::text(size);
}

void TextStyle::applyTo(QWidget& widget) const {
    widget.setFont(font());
    QPalette p = widget.palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget.setPalette(p);
}
