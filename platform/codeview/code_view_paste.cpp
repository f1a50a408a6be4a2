// CodeView's long pastes: a paste (or drop) of thousands of lines into an
// editable view goes in a slice a turn of the event loop, and is reported as
// one change once it is all in.
#include "codeview/code_view.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "codeview/document_edit.h"
#include "codeview/long_line_editor.h"
#include "codeview/packed_text.h"
#include "codeview/soft_break_map.h"

namespace codeview {

bool CodeView::startPaste(const QString& text) {
    if (!editable_ || isBusy() || text.count(u'\n') < kPackFromLines) {
        return false;  // the editor puts it in at once
    }
    pastedText_ = text;
    if (pastedText_.contains(u'\r')) {
        pastedText_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    pasteCursor_ = editor_->textCursor();
    const SoftBreakMap& breaks = *editor_->softBreaks();
    const int from = breaks.plainPosition(pasteCursor_.selectionStart());
    pasteEdit_ = {from, breaks.plainPosition(pasteCursor_.selectionEnd()) - from, QString()};
    pasteFrom_ = 0;
    // Read-only until it is all in; undo stays on, so that the paste is one step.
    editor_->setReadOnly(true);
    appendPasteSlice();
    return true;
}

void CodeView::appendPasteSlice() {
    const bool first = pasteFrom_ == 0;
    const qsizetype end = first ? afterLines(pastedText_, 0, kFirstSliceLines)
                                : afterLines(pastedText_, pasteFrom_ + 1, kLinesPerSlice);
    programmatic_ = true;
    // One undo step: the later slices join the edit of the first.
    if (first) {
        pasteCursor_.beginEditBlock();
        pasteCursor_.removeSelectedText();
    } else {
        pasteCursor_.joinPreviousEditBlock();
    }
    LongLineEditor::insertInPieces(pasteCursor_,
                                   QStringView(pastedText_).sliced(pasteFrom_, end - pasteFrom_));
    pasteCursor_.endEditBlock();
    programmatic_ = false;
    pasteFrom_ = end;
    if (pasteFrom_ < pastedText_.size()) {
        pasteTimer_.start();
        colourWindow();
        return;
    }
    finishPaste();
}

void CodeView::finishPaste() {
    const SoftBreakMap& breaks = *editor_->softBreaks();
    documentLength_ = breaks.plainLength();
    common::TextEdit edit = std::move(pasteEdit_);
    // From where the paste began to where its last slice ended.
    const int end = breaks.plainPosition(pasteCursor_.position());
    // As the document gives the pasted text back; read from it only when
    // that is not what went in.
    edit.added = readBack(std::move(pastedText_));
    if (edit.from + edit.added.size() != end) {
        edit.added =
            breaks.plainTextAt(static_cast<int>(edit.from), end - static_cast<int>(edit.from));
    }
    QTextCursor caret = editor_->textCursor();
    caret.setPosition(pasteCursor_.position());
    editor_->setTextCursor(caret);
    dropPaste();
    applyEditable();
    editor_->ensureCursorVisible();
    colourWindow();
    // Reported as the editor reports any change: the edit, then the whole text.
    if (textMirrored_) {
        textMirrored_ = followInMirror(text_, edit, documentLength_);
    }
    if (onEdited_) {
        onEdited_(edit);
    }
    onEditorTextChanged();
    emit settled();
}

void CodeView::dropPaste() {
    pasteTimer_.stop();
    pastedText_.clear();
    pasteCursor_ = QTextCursor();
    pasteFrom_ = -1;
}

}  // namespace codeview
