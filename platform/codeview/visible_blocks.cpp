/*
 * Finds the blocks at the viewport's top-left and bottom-left corners, then widens the span by
 * about marginLines laid-out lines on each side.
 */
#include "codeview/visible_blocks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

namespace codeview {

std::optional<BlockSpan> blocksToColour(const QPlainTextEdit& editor, int marginLines) {
    QTextBlock first = editor.cursorForPosition(QPoint(0, 0)).block();
    if (!first.isValid()) {
        return std::nullopt;
    }
    QTextBlock last = editor.cursorForPosition(QPoint(0, editor.viewport()->height())).block();
    if (!last.isValid()) {
        // The last block falls back to the first when nothing valid lies at the bottom edge.
        last = first;
    }
    for (int lines = 0; lines < marginLines && first.previous().isValid();) {
        first = first.previous();
        // A block with no lines counts as one. With marginLines 3 and blocks of two lines each,
        // two blocks are added, 4 lines.
        lines += std::max(first.lineCount(), 1);
    }
    for (int lines = 0; lines < marginLines && last.next().isValid();) {
        last = last.next();
        lines += std::max(last.lineCount(), 1);
    }
    return BlockSpan{first.blockNumber(), last.blockNumber()};
}

}  // namespace codeview
