#include "codeview/code_highlighter.h"

#include <QFont>
#include <QTextBlock>

namespace codeview {

CodeHighlighter::CodeHighlighter(std::unique_ptr<Lexer> lexer, const CodeStyle& style,
                                 QTextDocument* document)
    : QSyntaxHighlighter(document), lexer_(std::move(lexer)) {
    setCodeStyle(style);
}

void CodeHighlighter::setCodeStyle(const CodeStyle& style) {
    for (int i = 0; i < kTokenClassCount; ++i) {
        const TextStyle* entry = style.find(tokenClassName(static_cast<TokenClass>(i)));
        if (entry == nullptr) {
            formats_[i].reset();
            continue;
        }
        QTextCharFormat format;
        if (entry->color) {
            format.setForeground(QColor::fromRgba(*entry->color));
        }
        if (entry->italic) {
            format.setFontItalic(true);
        }
        if (entry->bold) {
            format.setFontWeight(QFont::Bold);
        }
        formats_[i] = format;
    }
}

void CodeHighlighter::rehighlightRange(const QTextBlock& first, const QTextBlock& last) {
    // rehighlightBlock() goes on to the next block while a block's state
    // changes; a state no lexer produces makes it run through the range.
    constexpr int kStale = -2;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        b.setUserState(kStale);
        if (b == last) {
            break;
        }
    }
    rehighlightBlock(first);
}

void CodeHighlighter::highlightBlock(const QString& text) {
    tokens_.clear();
    const int state = lexer_->lexLine(text, std::max(previousBlockState(), 0), tokens_);
    for (const Token& t : tokens_) {
        if (const auto& format = formats_[static_cast<int>(t.cls)]) {
            setFormat(t.start, t.length, *format);
        }
    }
    setCurrentBlockState(state);
}

}  // namespace codeview
