#pragma once

#include <QString>
#include <QStringView>
#include <vector>

class QTextDocument;

namespace codeview {

// How long lines are cut for a QTextDocument. The document lays out,
// shapes and measures a whole block at once: a megabyte-long line costs
// most of a second per keystroke, and past some millions of characters its
// glyph positions overflow and the line is drawn as overlapping glyphs or
// not at all. A line longer than kPieceChars is therefore shown as pieces,
// each a block of its own, joined by soft breaks (see SoftBreakMap) that are
// not part of the text.

// Short pieces: each repaint draws every line on screen to its end, and
// a keystroke lays out its piece; a screen of pieces costs about what a
// screen of ordinary code does.
inline constexpr qsizetype kPieceChars = 256;

// Characters that QTextCursor::insertText() turns into a block break.
bool isBlockBreak(QChar c);
// The end of the line that starts at `from`: the next block break, or the
// end of the text.
qsizetype lineEnd(QStringView text, qsizetype from);
bool hasLongLine(QStringView text);

// Where the pieces of `line` after the first start: at most kPieceChars
// apart, after a mark that ends an item or opens a group when one is
// near, so that a piece seldom ends inside a token; never between the
// halves of a surrogate pair.
std::vector<qsizetype> pieceStarts(QStringView line);

// A text laid out for a read-only document: its long lines in pieces and,
// when `linesPerBlock` is above 0, its other lines sharing blocks of up to
// that many lines, joined by line separators (see packLines()). A long
// line always has blocks of its own.
struct PiecedText {
    QString shown;                     // what goes into the document
    std::vector<int> continuedBlocks;  // the blocks after a soft break, ascending
};
PiecedText piecedText(QStringView text, int linesPerBlock);

// Marks `blocks` of `doc` (block numbers, ascending) as continuing the line
// before them, in one edit, without an undo step.
void markContinuedBlocks(QTextDocument& doc, const std::vector<int>& blocks);

}  // namespace codeview
