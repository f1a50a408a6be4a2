#include "codeview/document_edit.h"

#include <algorithm>

#include "codeview/soft_break_map.h"

namespace codeview {

common::TextEdit editOfDocumentChange(const SoftBreakMap& breaks, int from, int removed, int added,
                                      qsizetype lengthBefore) {
    const qsizetype lengthAfter = breaks.plainLength();
    // The document may count the separator after its last block in the
    // range, as removed and as added: cut what runs past the end.
    const qsizetype overrun = std::max<qsizetype>(0, qsizetype{from} + removed - lengthBefore);
    const qsizetype removedChars = removed - overrun;
    const qsizetype addedChars = added - overrun;
    if (from < 0 || removedChars < 0 || addedChars < 0 || from + addedChars > lengthAfter ||
        lengthBefore - removedChars + addedChars != lengthAfter) {
        // Not a change the report accounts for: the whole text, once.
        return {0, lengthBefore, breaks.plainText()};
    }
    return {from, removedChars, breaks.plainTextAt(from, static_cast<int>(addedChars))};
}

bool followInMirror(QString& mirror, const common::TextEdit& edit, qsizetype documentLength) {
    edit.applyTo(mirror);
    if (mirror.size() == documentLength) {
        return true;
    }
    mirror.clear();
    return false;
}

}  // namespace codeview
