#pragma once

#include <QObject>
#include <QString>
#include <QTextBlockFormat>
#include <QTextFormat>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace codeview {

// Follows the soft breaks of a document: block breaks that an editor put
// into a long line only to show it in pieces, which are not part of the
// text. The block after a soft break carries kContinuesLine in its block
// format. A block format, unlike a block's user state, is part of every
// undo and redo step. Which breaks are soft follows from the edits alone (a
// removed break is gone, the others keep their kind); the marks are read
// only for blocks an edit brings in, and put right where Qt merges blocks
// so that the wrong one keeps its format.
//
// Positions come in two kinds: document positions, soft breaks counted, and
// plain positions, in the text without them. Every change of the document
// is reported again in plain positions, in the order of the document's own
// reports.
class SoftBreakMap : public QObject {
    Q_OBJECT

  public:
    static constexpr int kContinuesLine = QTextFormat::UserProperty + 0x5b;

    // True when the break before `block` is soft.
    static bool continuesLine(const QTextBlock& block);
    // `format` marked as continuing the line before it, or not.
    static QTextBlockFormat withContinuesLine(QTextBlockFormat format, bool continues);

    explicit SoftBreakMap(QTextDocument* document);

    bool isEmpty() const { return breaks_.empty(); }
    int breakCount() const { return static_cast<int>(breaks_.size()); }
    // True when the document character at `position` is a soft break.
    bool isSoftBreakAt(int position) const;

    int plainPosition(int documentPosition) const;
    // The document position of `plainPosition`; where a soft break stands
    // there, the one before it.
    int documentPosition(int plainPosition) const;
    // The length of the text, as toPlainText() minus the soft breaks.
    int plainLength() const;

    // The whole text, as toPlainText() gives it, without the soft breaks.
    QString plainText() const;
    // The document's characters between two document positions, read the
    // same way.
    QString plainTextBetween(int documentFrom, int documentTo) const;
    // `length` characters of the text from plain position `from`.
    QString plainTextAt(int from, int length) const;

    // While a loader marks existing blocks, the marks are not put right;
    // when it is done, every block's mark is read afresh.
    void setLoading(bool loading);

  signals:
    // The document's contentsChange in plain positions.
    void contentsChange(int from, int removed, int added);

  private:
    void onContentsChange(int from, int removed, int added);
    // The number of soft breaks before `documentPosition`.
    int breaksBefore(int documentPosition) const;
    // Removing the break after an emptied block removes that block, and the
    // next one, with its own mark, takes its place after the break before:
    // the block starting at `from` gets the mark of the break before it back.
    void keepMarkTrue(int from);
    void rescan();
    // True when some block of the document may carry the mark.
    bool mayHaveMarks() const;

    QTextDocument* doc_;
    std::vector<int> breaks_;  // document positions of the soft breaks, ascending
    mutable bool marksSeen_ = false;
    bool loading_ = false;  // once seen, looked for from then on
};

}  // namespace codeview
