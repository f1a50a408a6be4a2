#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QTextLayout;

// Plain text laid out as Qt's text document lays out a plain-text label: one
// paragraph per line of the text, lines broken at word boundaries when
// wrapping, each line as high as its font's line spacing, leading included.
// The sizes it gives are the label's, so that a widget built on it takes the
// same place in a layout as the label would.
namespace plain_text_layout {

struct Extent {
    qreal width = 0;  // the width laid out at, or the widest line if wider
    qreal height = 0;
    qreal widestLine = 0;

    // In whole pixels, rounded up as a label rounds its text's size.
    QSize roundedUp() const;
};

// The text as a layout takes it: line feeds become line separators, so that
// positions in the layout are positions in the text.
QString layoutText(const QString& text);

// Lays `layout` out at `width` (no limit when negative or when not
// wrapping) and returns its extent. The layout's text, font and options
// are set here.
Extent layOut(QTextLayout& layout, const QString& text, const QFont& font, bool wrap, qreal width);

// The extent of the text at `width`, laid out once.
Extent measure(const QString& text, const QFont& font, bool wrap, qreal width);

// A wrapped text's preferred size: the text document's own choice of a
// width (at most 80 x-widths, shaped towards a 3:5 block), the height at
// that width.
QSize wrappedSizeHint(const QString& text, const QFont& font);

}  // namespace plain_text_layout
