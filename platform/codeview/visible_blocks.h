#pragma once

#include <optional>

class QPlainTextEdit;

namespace codeview {

// The blocks of an editor's document that are coloured: those on screen and
// `marginLines` laid-out lines' worth above and below, so that a short
// scroll shows coloured text before the colouring catches up.
struct BlockSpan {
    int first;
    int last;
};

// The span for the editor's scroll position and viewport now; nothing when
// the document has no block on screen.
std::optional<BlockSpan> blocksToColour(const QPlainTextEdit& editor, int marginLines);

}  // namespace codeview
