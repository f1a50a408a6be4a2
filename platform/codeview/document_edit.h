#pragma once

#include <QString>

#include "common/text_edit.h"

namespace codeview {

class SoftBreakMap;

// A change the document reported (QTextDocument::contentsChange, in plain
// positions) as an edit of the text as it reads back. `lengthBefore` is the
// plain length before the change; `breaks` already holds the text after it.
// A report the lengths do not account for gives the whole text as one edit.
common::TextEdit editOfDocumentChange(const SoftBreakMap& breaks, int from, int removed, int added,
                                      qsizetype lengthBefore);

// Patches `edit` into `mirror`, a copy of the document's text kept in step
// with every edit. False when the copy no longer has the document's length
// (a step was lost): the copy is then cleared, to be taken afresh.
bool followInMirror(QString& mirror, const common::TextEdit& edit, qsizetype documentLength);

}  // namespace codeview
