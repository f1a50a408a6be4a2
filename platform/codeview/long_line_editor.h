#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

#include "codeview/line_pieces.h"

namespace codeview {

class SoftBreakMap;

// A plain-text editor that shows each line longer than kPieceChars as
// several blocks joined by soft breaks (see SoftBreakMap). QTextDocument
// lays out, shapes and measures a whole block for every keystroke in it: a
// megabyte-long line costs most of a second per key, a piece a fraction of
// a millisecond.
//
// What the editor gives out is the text without the soft breaks: its
// plainText(), the map's change reports, copy, cut and drag. Text that comes
// in (loadText(), paste, drop) has its long lines cut into pieces, in one
// undo step. Backspace and Delete next to a soft break remove the real
// character beyond it, and Enter always makes a hard break. A piece that
// grows by typing stays one block, however long: it holds what was typed.
class LongLineEditor : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr qsizetype kPieceChars = codeview::kPieceChars;

    explicit LongLineEditor(QWidget* parent = nullptr);

    // The map of the document shown; another document gets a map of its own.
    SoftBreakMap* softBreaks() const { return softBreaks_; }
    // Shows `document` as QPlainTextEdit::setDocument() does and follows its
    // soft breaks; the old map goes with the old document.
    void setDocument(QTextDocument* document);

    // Text that comes in (paste, drop) is offered to `handler` first; when it
    // returns true, it has taken the text in hand and the editor does nothing.
    void setInsertHandler(std::function<bool(const QString&)> handler);

    // The text without the soft breaks, as toPlainText() reads it.
    QString plainText() const;

    // Replaces the text like setPlainText(), with the long lines in pieces.
    // With `linesPerBlock` above 0 the other lines share blocks of up to that
    // many lines (see packLines()), for reading only: an edit of such a
    // block would not know its lines.
    void loadText(const QString& text, int linesPerBlock = 0);
    // Inserts `text` at `cursor` like QTextCursor::insertText(), with the
    // long lines in pieces, as one edit.
    static void insertInPieces(QTextCursor& cursor, QStringView text);

    // See codeview::pieceStarts().
    static std::vector<qsizetype> pieceStarts(QStringView line);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // Deletes the real character before (or after) the caret when a soft
    // break stands between them; false when none does.
    bool deleteAcrossSoftBreak(bool backward);
    void insertHardBreak();

    SoftBreakMap* softBreaks_;
    std::function<bool(const QString&)> insertHandler_;
};

}  // namespace codeview
