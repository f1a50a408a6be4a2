/*
 * Lays out plain text line by line with QTextLayout and reports its extent. A preferred wrapped
 * width is chosen by measuring again at widths derived from the area of a first layout.
 */
#include "widgets/plain_text_layout.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace plain_text_layout {

namespace {

// The text document's hint for the line length of wrapped text.
constexpr int kHintLineChars = 80;
// No limit: the layout clamps a line's width to the largest it can hold.
constexpr qreal kUnlimitedWidth = 1e9;

int integerSquareRoot(qreal value) {
    return value <= 0 ? 0 : static_cast<int>(std::sqrt(value));
}

}  // namespace

QSize Extent::roundedUp() const {
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QString layoutText(const QString& text) {
    QString laidOut = text;
    // One character replaces one, so the text's length and positions are unchanged.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return laidOut;
}

Extent layOut(QTextLayout& layout, const QString& text, const QFont& font, bool wrap, qreal width) {
    layout.setText(layoutText(text));
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const bool limited = wrap && width >= 0;
    Extent extent;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Unwrapped or unlimited text gets a width no line reaches, so a line ends only at a line
        // separator.
        line.setLineWidth(limited ? width : kUnlimitedWidth);
        line.setLeadingIncluded(true);
        // Lines stack from y = 0, each starting at the bottom of the one before.
        line.setPosition(QPointF(0, extent.height));
        extent.height += line.height();
        extent.widestLine = std::max(extent.widestLine, line.naturalTextWidth());
    }
    layout.endLayout();
    // A word longer than the width overflows it, so the extent takes the widest line; at width 0
    // that is the longest word.
    extent.width = limited ? std::max(width, extent.widestLine) : extent.widestLine;
    return extent;
}

Extent measure(const QString& text, const QFont& font, bool wrap, qreal width) {
    QTextLayout layout;
    return layOut(layout, text, font, wrap, width);
}

QSize wrappedSizeHint(const QString& text, const QFont& font) {
    const int maxWidth = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) * kHintLineChars;
    Extent extent = measure(text, font, true, maxWidth);
    if (extent.width != 0) {
        // Aims for a block of the same area about 5 wide to 3 high. With a 7 px x, 560 wide and
        // 100 high gives sqrt(5 x 100 x 560 / 3) = 305; if that is 200 high, 915 < 1000, so it
        // widens to sqrt(2 x 200 x 305) = 349.
        int width = integerSquareRoot(5 * extent.height * extent.width / 3);
        extent = measure(text, font, true, std::min(width, maxWidth));
        if (width * 3 < 5 * extent.height) {
            width = integerSquareRoot(2 * extent.height * extent.width);
            extent = measure(text, font, true, std::min(width, maxWidth));
        }
    }
    // A last layout at the widest line actually used, so the hint is no wider than the text.
    return measure(text, font, true, extent.widestLine).roundedUp();
}

}  // namespace plain_text_layout
