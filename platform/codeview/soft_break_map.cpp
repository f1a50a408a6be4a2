/*
 * Keeps a sorted list of the document positions of the soft breaks (the separator before each
 * block whose format carries kContinuesLine) and uses it to map document and plain positions and
 * to read text without those breaks. The constructor scans every block once. After that,
 * onContentsChange patches the list from each edit's range, reads marks only from the blocks the
 * edit brought in, and re-emits the change in plain positions. setLoading(false) rescans
 * everything. mayHaveMarks remembers once a marked block format has appeared, so a document
 * without one never has its blocks walked.
 */
#include "codeview/soft_break_map.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "codeview/packed_text.h"

namespace codeview {

// An invalid block, such as the one before the first, reads as not continuing a line.
bool SoftBreakMap::continuesLine(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().boolProperty(kContinuesLine);
}

QTextBlockFormat SoftBreakMap::withContinuesLine(QTextBlockFormat format, bool continues) {
    if (continues) {
        format.setProperty(kContinuesLine, true);
    } else {
        // Unmarking removes the property rather than storing false.
        format.clearProperty(kContinuesLine);
    }
    return format;
}

SoftBreakMap::SoftBreakMap(QTextDocument* document) : QObject(document), doc_(document) {
    // The map is a child of the document, so it is deleted with it.
    connect(doc_, &QTextDocument::contentsChange, this, &SoftBreakMap::onContentsChange);
    rescan();
}

bool SoftBreakMap::isSoftBreakAt(int position) const {
    return std::binary_search(breaks_.begin(), breaks_.end(), position);
}

// Counts breaks strictly before the position: with breaks {5, 12}, breaksBefore(5) is 0 and
// breaksBefore(6) is 1, so plainPosition(13) is 11.
int SoftBreakMap::breaksBefore(int documentPosition) const {
    return static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), documentPosition) -
                            breaks_.begin());
}

int SoftBreakMap::plainPosition(int documentPosition) const {
    return documentPosition - breaksBefore(documentPosition);
}

// With breaks {5, 12}, the breaks stand at plain positions 5 and 11. Plain 5 finds no break below
// it and gives 5, the soft break itself. Plain 6 skips one break and gives 7, and plainPosition(7)
// is 6 again.
int SoftBreakMap::documentPosition(int plainPosition) const {
    // Break i stands at plain position breaks_[i] - i, and those values
    // ascend too; the breaks before the plain position are skipped.
    int lo = 0;
    int hi = breakCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (breaks_[mid] - mid < plainPosition) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return plainPosition + lo;
}

int SoftBreakMap::plainLength() const {
    // characterCount includes the document's final paragraph separator, hence the minus one, which
    // leaves the length of toPlainText.
    return doc_->characterCount() - 1 - breakCount();
}

QString SoftBreakMap::plainText() const {
    // toPlainText gives each block separator as one '\n', so breaks_ indexes straight into this
    // text.
    QString text = doc_->toPlainText();
    if (breaks_.empty()) {
        return text;
    }
    // Closes up over each soft break in place.
    QChar* c = text.data();
    // Characters before the first break stay where they are. With breaks {3}, "abc\ndef" copies d,
    // e and f down over the break and is truncated to "abcdef".
    qsizetype to = breaks_.front();
    std::size_t next = 0;
    for (qsizetype from = breaks_.front(); from < text.size(); ++from) {
        if (next < breaks_.size() && from == breaks_[next]) {
            ++next;
            continue;
        }
        c[to++] = c[from];
    }
    text.truncate(to);
    return text;
}

// Index i of the selection is taken as document position documentFrom + i, so documentFrom must
// not be after documentTo.
QString SoftBreakMap::plainTextBetween(int documentFrom, int documentTo) const {
    QTextCursor cursor(doc_);
    cursor.setPosition(documentFrom);
    cursor.setPosition(documentTo, QTextCursor::KeepAnchor);
    const QString selected = cursor.selectedText();
    QString text;
    text.reserve(selected.size());
    // Starts at the first break at or after documentFrom, and advances one break each time the
    // walk passes it.
    auto next = std::lower_bound(breaks_.begin(), breaks_.end(), documentFrom);
    for (qsizetype i = 0; i < selected.size(); ++i) {
        if (next != breaks_.end() && *next == documentFrom + i) {
            ++next;
            continue;
        }
        // Every kept character goes through readBackChar; skipped breaks do not.
        text.append(readBackChar(selected[i]));
    }
    return text;
}

QString SoftBreakMap::plainTextAt(int from, int length) const {
    // The end maps to the position of any soft break standing there, so that break is left out. A
    // break at the start is skipped by the walk.
    return plainTextBetween(documentPosition(from), documentPosition(from + length));
}

void SoftBreakMap::setLoading(bool loading) {
    loading_ = loading;
    if (!loading_) {
        rescan();
    }
}

void SoftBreakMap::rescan() {
    breaks_.clear();
    if (!mayHaveMarks()) {
        return;
    }
    // Starts at the second block: the first has no break before it, and position - 1 is the
    // separator that ends the previous block.
    for (QTextBlock block = doc_->begin().next(); block.isValid(); block = block.next()) {
        if (continuesLine(block)) {
            breaks_.push_back(block.position() - 1);
        }
    }
}

void SoftBreakMap::keepMarkTrue(int from) {
    const QTextBlock block = doc_->findBlock(from);
    // Acts only when `from` is the start of a block other than the first.
    if (from <= 0 || !block.isValid() || block.position() != from) {
        return;
    }
    // breaks_ already reflects the edit, so it says what the block's mark should be.
    const bool soft = isSoftBreakAt(from - 1);
    if (continuesLine(block) == soft) {
        return;
    }
    // Part of the edit that emptied the block: one undo step with it.
    QTextCursor cursor(block);
    // Joining the previous edit block makes undo revert this format change together with the edit.
    cursor.joinPreviousEditBlock();
    cursor.setBlockFormat(withContinuesLine(block.blockFormat(), soft));
    cursor.endEditBlock();
}

bool SoftBreakMap::mayHaveMarks() const {
    // Stays true once set, so the scan of allFormats runs only until a marked format is first
    // seen.
    if (marksSeen_) {
        return true;
    }
    // The collection keeps every format the document has used: without a
    // marked block format among them no block needs a look.
    const QList<QTextFormat> formats = doc_->allFormats();
    marksSeen_ = std::any_of(formats.begin(), formats.end(), [](const QTextFormat& format) {
        return format.isBlockFormat() && format.boolProperty(kContinuesLine);
    });
    return marksSeen_;
}

void SoftBreakMap::onContentsChange(int from, int removed, int added) {
    // Breaks before `from` are not touched by the edit, so this position is the same before and
    // after it.
    const int plainFrom = plainPosition(from);
    // The breaks inside the replaced range went with it; those after it moved.
    const auto first = std::lower_bound(breaks_.begin(), breaks_.end(), from);
    // Breaks in [from, from + removed) are removed with the text. With breaks {5, 12, 20} and from
    // 10, removed 4, added 1, the break at 12 goes and 20 becomes 17.
    const auto last = std::lower_bound(first, breaks_.end(), from + removed);
    const int removedBreaks = static_cast<int>(last - first);
    const auto kept = breaks_.erase(first, last);
    for (auto it = kept; it != breaks_.end(); ++it) {
        *it += added - removed;
    }
    // The blocks that now start inside the range bring their own marks.
    std::vector<int> found;
    // Only blocks after the one holding `from` start inside the inserted text. Their separators
    // lie in [from, from + added).
    QTextBlock block = doc_->findBlock(from);
    if (block.isValid()) {
        block = block.next();
    }
    // The cheap position test comes first, so allFormats is read only when some block does start
    // in the range.
    if (block.isValid() && block.position() <= from + added && mayHaveMarks()) {
        for (; block.isValid() && block.position() <= from + added; block = block.next()) {
            if (continuesLine(block)) {
                found.push_back(block.position() - 1);
            }
        }
    }
    // After the shift, the kept breaks are at from + added or beyond, and the found ones lie below
    // that, so inserting at this point keeps breaks_ ascending.
    const auto at = std::lower_bound(breaks_.begin(), breaks_.end(), from);
    breaks_.insert(at, found.begin(), found.end());
    if (!loading_) {
        keepMarkTrue(from);
    }
    // Subtracts the soft breaks removed and brought in. In the example above, the document's 4
    // removed characters are reported as 3.
    emit contentsChange(plainFrom, removed - removedBreaks, added - static_cast<int>(found.size()));
}

}  // namespace codeview
