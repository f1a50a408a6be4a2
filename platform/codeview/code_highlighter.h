#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "codeview/code_style.h"
#include "codeview/lexer.h"

namespace codeview {

// Colours a document's blocks with a lexer's tokens and a code style. The
// lexer's line state becomes the block state, so an edit re-lexes only as far
// as the states change.
class CodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

  public:
    CodeHighlighter(std::unique_ptr<Lexer> lexer, const CodeStyle& style, QTextDocument* document);

    // Changes the formats used from now on; blocks already coloured keep
    // theirs until they are highlighted again.
    void setCodeStyle(const CodeStyle& style);

    // Highlights the blocks from `first` to `last` again in one pass (one
    // document edit, unlike a rehighlightBlock() per block).
    void rehighlightRange(const QTextBlock& first, const QTextBlock& last);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    std::unique_ptr<Lexer> lexer_;
    std::array<std::optional<QTextCharFormat>, kTokenClassCount> formats_;
    std::vector<Token> tokens_;  // reused between blocks
};

}  // namespace codeview
