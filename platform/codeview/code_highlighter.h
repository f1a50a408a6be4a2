#pragma once

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "codeview/code_style.h"
#include "codeview/lexer.h"
#include "codeview/token_formats.h"

class QTextBlock;
class QTextDocument;

namespace codeview {

// Colours a document's blocks with a lexer's tokens and a code style, but only
// the blocks inside a window that the view moves as it scrolls (the lines on
// screen and a margin): colouring a large text up front costs seconds and a
// laid-out QTextLayout for every block. A block may hold several lines joined
// by QChar::LineSeparator; each of them is lexed as a line. A block after a
// soft break (SoftBreakMap) goes on with the line of the block before it.
//
// The lexer's state after each block is kept as the block's user state. The
// states are known for a leading run of blocks and lexed further on demand,
// without colouring; after an edit they are lexed again from the changed
// block only until they agree with what was there before.
//
// A block longer than kMaxColouredBlockChars (a megabyte of minified JSON on
// one line) stays in the plain text colour: new formats make Qt lay the
// whole block out again, which on such a block costs far more than a
// keystroke may.
class CodeHighlighter : public QObject {
    Q_OBJECT

  public:
    static constexpr int kMaxColouredBlockChars = 256 * 1024;

    // Colours the blocks from the first to `windowLast` at once: every block
    // by default, none with -1 (until setWindow()).
    CodeHighlighter(std::unique_ptr<Lexer> lexer, const CodeStyle& style, QTextDocument* document,
                    int windowLast = INT_MAX);

    // Changes the formats and colours the window again; blocks outside it
    // get the new formats when they enter it.
    void setCodeStyle(const CodeStyle& style);

    // The blocks (by number) to keep coloured, `last` included; colours what
    // is in it now. Every block by default.
    void setWindow(int first, int last);

  private:
    void onContentsChange(int from, int removed, int added);
    // Colours blocks `first` to `last`; past `settledAfter`, when not -1,
    // only until every lexer state is known and as it was.
    void colourRange(int first, int last, int settledAfter = -1);
    // The lexer state at the start of `block`, lexing the blocks before it as needed.
    int stateBefore(const QTextBlock& block);
    // Lexes `block` from `state` and returns the state after it; collects
    // the formats in `formats` unless null.
    int lexBlock(const QTextBlock& block, int state, QList<QTextLayout::FormatRange>* formats);
    // Keeps `state` as the end state of `block`, number `number`.
    void recordState(QTextBlock& block, int number, int state);
    void applyFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats);

    QTextDocument* doc_;
    std::unique_ptr<Lexer> lexer_;
    TokenFormats formats_;
    std::vector<Token> tokens_;  // reused between lines
    int windowFirst_ = 0;
    int windowLast_ = INT_MAX;
    int blockCount_ = 1;
    // Blocks before this number hold their correct end state.
    int known_ = 1;
    // The last block whose text changed since every state was known, or -1.
    // Past it, a state that comes out as it was stored means that all the
    // states after it are right as well.
    int changedThrough_ = -1;
};

}  // namespace codeview
