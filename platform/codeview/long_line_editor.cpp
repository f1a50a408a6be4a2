/*
 * Keeps long lines as several blocks joined by soft breaks, which a SoftBreakMap records and
 * leaves out of the text it gives back. Incoming text goes through loadText or insertInPieces:
 * these cut long lines with pieceStarts and give each continuing block the continues-line mark.
 * Outgoing text (plainText, copy, drag) comes from the map. The key overrides act only while the
 * editor is writable and the map holds soft breaks: Backspace and Delete step over soft breaks,
 * and Enter makes an unmarked block. An optional insert handler sees pasted or dropped text before
 * any of this happens.
 */
#include "codeview/long_line_editor.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "codeview/line_pieces.h"
#include "codeview/packed_text.h"
#include "codeview/soft_break_map.h"

namespace codeview {

namespace {

// Inserts `text`, which holds no long line, and makes its breaks hard ones.
void insertHardLines(QTextCursor& cursor, QStringView text) {
    if (text.isEmpty()) {
        return;
    }
    const qsizetype firstBreak = lineEnd(text, 0);
    // The text up to the first break goes in, then that break becomes an unmarked block. The rest
    // is inserted as plain text, and its later blocks inherit the unmarked format.
    if (firstBreak < text.size() && SoftBreakMap::continuesLine(cursor.block())) {
        // A new block takes the cursor's block format, and with it the mark.
        cursor.insertText(text.first(firstBreak).toString());
        cursor.insertBlock(SoftBreakMap::withContinuesLine(cursor.blockFormat(), false));
        text = text.sliced(firstBreak + 1);
    }
    cursor.insertText(text.toString());
}

}  // namespace

LongLineEditor::LongLineEditor(QWidget* parent)
    : QPlainTextEdit(parent), softBreaks_(new SoftBreakMap(document())) {}

void LongLineEditor::setDocument(QTextDocument* document) {
    QPlainTextEdit::setDocument(document);
    softBreaks_ = new SoftBreakMap(document);
}

void LongLineEditor::setInsertHandler(std::function<bool(const QString&)> handler) {
    insertHandler_ = std::move(handler);
}

QString LongLineEditor::plainText() const {
    return softBreaks_->plainText();
}

std::vector<qsizetype> LongLineEditor::pieceStarts(QStringView line) {
    return codeview::pieceStarts(line);
}

void LongLineEditor::loadText(const QString& text, int linesPerBlock) {
    // A text with no long line needs no marks, so it goes straight in, packed when linesPerBlock
    // is above 0.
    if (!hasLongLine(text)) {
        if (linesPerBlock > 0) {
            QString packed = text;
            packLines(packed, linesPerBlock);
            setPlainText(packed);
        } else {
            setPlainText(text);
        }
        return;
    }
    // The pieces go in as lines; their blocks are marked afterwards.
    PiecedText pieced = piecedText(text, linesPerBlock);
    setPlainText(pieced.shown);
    // The document now holds the text, so the pieced copy is freed before the marking begins.
    pieced.shown.clear();
    // The map is told that marks are being loaded for the whole time markContinuedBlocks makes its
    // edit.
    softBreaks_->setLoading(true);
    markContinuedBlocks(*document(), pieced.continuedBlocks);
    softBreaks_->setLoading(false);
}

void LongLineEditor::insertInPieces(QTextCursor& cursor, QStringView text) {
    cursor.beginEditBlock();
    qsizetype runStart = 0;  // the start of the lines not yet inserted
    // runStart collects consecutive short lines so they go in with one insertHardLines call. A
    // long line first flushes that run, then goes in piece by piece.
    for (qsizetype start = 0; start <= text.size();) {
        const qsizetype end = lineEnd(text, start);
        const QStringView line = text.sliced(start, end - start);
        const std::vector<qsizetype> cuts = pieceStarts(line);
        if (!cuts.empty()) {
            insertHardLines(cursor, text.sliced(runStart, start - runStart));
            qsizetype from = 0;
            for (const qsizetype cut : cuts) {
                cursor.insertText(line.sliced(from, cut - from).toString());
                // Each cut ends with a block that carries the continues-line mark, so the next
                // piece continues the same line.
                cursor.insertBlock(SoftBreakMap::withContinuesLine(cursor.blockFormat(), true));
                from = cut;
            }
            cursor.insertText(line.sliced(from).toString());
            // runStart now points at the break after the long line; insertHardLines will receive
            // it first and make it a hard break.
            runStart = end;  // the break after the line starts the next run
        }
        start = end + 1;
    }
    // The lines after the last long one go in as hard lines; there may be none.
    insertHardLines(cursor, text.sliced(std::min(runStart, text.size())));
    cursor.endEditBlock();
}

void LongLineEditor::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && !softBreaks_->isEmpty()) {
        // Only Shift and the keypad modifier count as plain, so Ctrl+Backspace or Alt+Enter keep
        // the base class behaviour.
        const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
        // Short-circuiting means a deletion is tried only for the matching key. It returns false
        // when no soft break is next to the caret, and the key then falls through to the base
        // class.
        const bool handled =
            (plain && event->key() == Qt::Key_Backspace && deleteAcrossSoftBreak(true)) ||
            (event->matches(QKeySequence::Delete) && deleteAcrossSoftBreak(false));
        if (handled) {
            event->accept();
            return;
        }
        // Enter is taken over so that the new block never inherits a continues-line mark from the
        // block it splits.
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            insertHardBreak();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool LongLineEditor::deleteAcrossSoftBreak(bool backward) {
    const QTextCursor caret = textCursor();
    if (caret.hasSelection()) {
        return false;
    }
    const int position = caret.position();
    int at = position;
    // This walks past consecutive soft breaks to the real character beyond them. For example, with
    // the caret at 300 and a soft break at 299, at becomes 299, and deletePreviousChar removes the
    // character at 298.
    if (backward) {
        while (at > 0 && softBreaks_->isSoftBreakAt(at - 1)) {
            --at;
        }
    } else {
        while (softBreaks_->isSoftBreakAt(at)) {
            ++at;
        }
    }
    // No soft break is next to the caret, so the key is left to the base class.
    if (at == position) {
        return false;
    }
    // The caret stays where it is; the document moves it along with the text.
    QTextCursor edit(document());
    edit.setPosition(at);
    if (backward) {
        edit.deletePreviousChar();
    } else {
        edit.deleteChar();
    }
    ensureCursorVisible();
    return true;
}

void LongLineEditor::insertHardBreak() {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The selection is removed inside the same edit block, so replacing it with the break is one
    // undo step.
    cursor.insertBlock(SoftBreakMap::withContinuesLine(cursor.blockFormat(), false));
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* LongLineEditor::createMimeDataFromSelection() const {
    // Without soft breaks, the document's own text already is the plain text.
    if (softBreaks_->isEmpty()) {
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    // The map gives the selected range without its soft breaks, so a copied pieced line comes out
    // whole. Only the text format is set.
    data->setText(softBreaks_->plainTextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void LongLineEditor::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    // A handler that returns true has taken the text; one that returns false lets the normal
    // insertion go ahead.
    if (insertHandler_ && insertHandler_(text)) {
        return;
    }
    // The base class may insert the text unchanged only when neither the document nor the text has
    // soft breaks or long lines.
    if (softBreaks_->isEmpty() && !hasLongLine(text)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // insertInPieces opens its own edit block inside this one, and nested edit blocks merge, so
    // the removal and the insertion are a single undo step.
    insertInPieces(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace codeview
