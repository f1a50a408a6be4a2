/*
 * Turns a code style into one character format per token class, set only for classes the style
 * names, with its colour, italic and bold.
 */
#include "codeview/token_formats.h"

#include <QColor>
#include <QFont>

namespace codeview {

TokenFormats tokenFormats(const CodeStyle& style) {
    TokenFormats formats;
    for (int i = 0; i < kTokenClassCount; ++i) {
        const TextStyle* entry = style.find(tokenClassName(static_cast<TokenClass>(i)));
        // A class the style leaves out stays nullopt and is drawn in the default colour.
        if (entry == nullptr) {
            continue;
        }
        QTextCharFormat format;
        if (entry->color) {
            // The stored colour is taken as a QRgb, alpha included.
            format.setForeground(QColor::fromRgba(*entry->color));
        }
        if (entry->italic) {
            format.setFontItalic(true);
        }
        if (entry->bold) {
            format.setFontWeight(QFont::Bold);
        }
        formats[static_cast<std::size_t>(i)] = format;
    }
    return formats;
}

}  // namespace codeview
