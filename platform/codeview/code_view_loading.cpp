// CodeView's loading of texts: a text goes into the document in one edit
// (a long read-only one packed into shared blocks), a long editable one a
// slice a turn of the event loop, and a document built on another thread is
// taken over whole.
#include "codeview/code_view.h"

#include <QAbstractTextDocumentLayout>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>

#include "codeview/code_highlighter.h"
#include "codeview/line_pieces.h"
#include "codeview/long_line_editor.h"
#include "codeview/packed_text.h"
#include "codeview/row_view.h"
#include "codeview/soft_break_map.h"

namespace codeview {

void CodeView::load(bool inSlices) {
    loadTimer_.stop();
    sliceTimer_.stop();
    slicedText_.clear();
    dropPaste();
    if (textStale_) {
        text_ = editor_->plainText();  // the user's edits go into the new form too
        textStale_ = false;
    }
    if (textInDocument_) {
        text_ = editor_->plainText();  // shown again in another form
        textInDocument_ = false;
    }
    // QTextDocument makes a line of every "\r" as well; show "\r\n" as one break.
    QString shown = text_;
    if (shown.contains(u'\r')) {
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    const bool longText = shown.count(u'\n') >= kPackFromLines;
    packed_ = !editable_ && longText;
    const bool asIs = readsBackAsIs(text_);
    textMirrored_ = editable_ && asIs && onChanged_;
    if (editable_ && longText && inSlices) {
        // The first slice replaces the old text; the rest follow on later turns.
        slicedText_ = shown;
        sliceFrom_ = afterLines(shown, 0, kFirstSliceLines);
        shown.truncate(sliceFrom_);
    }
    // A long line goes in pieces also here: however long, it is read.
    const bool pieces = !editable_ && hasLongLine(shown);
    if (packed_) {
        if (asIs) {
            // Not kept twice: packed in place, and read back from the document.
            shown = std::move(text_);
            text_ = QString();
            textInDocument_ = true;
        }
        if (!pieces) {
            packLines(shown, kLinesPerBlock);
        }
    }
    highlighter_->setWindow(0, -1);  // nothing is coloured while the text goes in
    programmatic_ = true;
    // One edit that drops the old text (the blocks at once, not one by one)
    // and puts in the new one, without undo steps.
    if (editable_) {
        editor_->loadText(shown);
    } else if (pieces) {
        editor_->loadText(shown, packed_ ? kLinesPerBlock : 0);
    } else {
        editor_->setPlainText(shown);
    }
    programmatic_ = false;
    shown.clear();
    packedBlockLines_.clear();
    if (packed_) {
        if (!asIs || pieces) {
            packedBlockLines_ = countBlockLines(*editor_->document());
        }
        setPackedLineCounts();
    }
    if (!slicedText_.isEmpty()) {
        sliceTimer_.start();
        applyEditable();
        colourWindow();  // the first screen, while the rest goes in
        return;
    }
    finishLoad();
}

void CodeView::appendSlice() {
    const qsizetype end = afterLines(slicedText_, sliceFrom_ + 1, kLinesPerSlice);
    QTextCursor cursor(editor_->document());
    cursor.movePosition(QTextCursor::End);
    programmatic_ = true;
    // From the line break that ends the text so far.
    LongLineEditor::insertInPieces(cursor,
                                   QStringView(slicedText_).sliced(sliceFrom_, end - sliceFrom_));
    programmatic_ = false;
    sliceFrom_ = end;
    if (sliceFrom_ < slicedText_.size()) {
        sliceTimer_.start();
        return;
    }
    slicedText_.clear();
    finishLoad();
}

void CodeView::finishLoad() {
    // Edits are checked against the length; the load did not report its own.
    documentLength_ = editor_->softBreaks()->plainLength();
    restoreScroll();
    applyEditable();
    colourWindow();
    emit settled();
}

void CodeView::setPackedLineCounts() {
    QTextDocument* doc = editor_->document();
    codeview::setPackedLineCounts(*doc, packedBlockLines_, kLinesPerBlock);
    packedLines_ = doc->lineCount();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

DocumentFormat CodeView::documentFormat() const {
    const QTextDocument* doc = editor_->document();
    return {doc->defaultFont(), doc->defaultTextOption(), doc->documentMargin()};
}

void CodeView::showDocument(ReadOnlyDocument document) {
    leaveRows();
    if (document.isNull() || editable_) {
        setText(document.text());  // editing goes line by line, in a document of its own
        return;
    }
    loadTimer_.stop();
    sliceTimer_.stop();
    slicedText_.clear();
    dropPaste();
    if (keepScroll_ < 0) {
        keepScroll_ = editor_->verticalScrollBar()->value();
    }
    QTextDocument* shown = document.document_.release();
    QTextDocument* old = editor_->document();
    disconnect(editor_->softBreaks(), &SoftBreakMap::contentsChange, this, &CodeView::followEdit);
    // The editor would delete only a document it made itself; either kind
    // is deleted below, once the editor has let go of it.
    old->setParent(nullptr);
    shown->setParent(this);
    programmatic_ = true;
    editor_->setDocument(shown);
    programmatic_ = false;
    attachHighlighter();  // the old one goes with its document
    connect(editor_->softBreaks(), &SoftBreakMap::contentsChange, this, &CodeView::followEdit);
    text_ = std::move(document.text_);
    textInDocument_ = document.textInDocument_;
    textStale_ = false;
    textMirrored_ = false;
    packed_ = document.packed_;
    packedBlockLines_ = std::move(document.blockLines_);
    if (packed_) {
        setPackedLineCounts();
    }
    // Ten megabytes of text go in a few milliseconds: a few large arrays.
    delete old;
    finishLoad();
}

void CodeView::showRows(std::shared_ptr<const RowSource> rows) {
    if (editable_ || !rows) {
        setText(rows ? QString::fromUtf8(rows->textBetween(0, 0, rows->rowCount() - 1, INT_MAX))
                     : QString());
        return;
    }
    // The document's text goes first: the rows are shown because it would not fit.
    setText(QString());
    if (rowView_ == nullptr) {
        rowView_ = new RowView(grammar_, this);
        rowView_->setFont(editor_->font());
        rowView_->setCodeStyle(style_);
        layout()->addWidget(rowView_);
    }
    const bool hadFocus = editor_->hasFocus();
    rowView_->setSource(std::move(rows));
    rowsShown_ = true;
    editor_->hide();
    rowView_->show();
    if (hadFocus) {
        rowView_->setFocus();
    }
    emit settled();
}

void CodeView::leaveRows() {
    if (!rowsShown_) {
        return;
    }
    rowsShown_ = false;
    const bool hadFocus = rowView_->hasFocus();
    rowView_->setSource(nullptr);
    rowView_->hide();
    editor_->show();
    if (hadFocus) {
        editor_->setFocus();
    }
}

RowView* CodeView::rowView() const {
    return rowsShown_ ? rowView_ : nullptr;
}

void CodeView::restoreScroll() {
    if (keepScroll_ < 0) {
        return;
    }
    QScrollBar* bar = editor_->verticalScrollBar();
    bar->setValue(std::min(keepScroll_, bar->maximum()));
    keepScroll_ = -1;
}

}  // namespace codeview
