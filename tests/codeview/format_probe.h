#pragma once

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>

// The format the highlighter gave the character at `pos`, if any.
inline std::optional<QTextCharFormat> formatAt(const QTextDocument& doc, int pos) {
    const QTextBlock block = doc.findBlock(pos);
    const int rel = pos - block.position();
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
        if (rel >= r.start && rel < r.start + r.length) {
            return r.format;
        }
    }
    return std::nullopt;
}

// The colour the highlighter gave the first occurrence of `needle`, or no
// value when it left that text in the view's default colour.
inline std::optional<QRgb> colourOf(const QTextDocument& doc, const QString& needle, int from = 0) {
    const int pos = static_cast<int>(doc.toPlainText().indexOf(needle, from));
    if (pos < 0) {
        return std::nullopt;
    }
    const auto format = formatAt(doc, pos);
    if (!format || !format->hasProperty(QTextFormat::ForegroundBrush)) {
        return std::nullopt;
    }
    return format->foreground().color().rgba();
}
