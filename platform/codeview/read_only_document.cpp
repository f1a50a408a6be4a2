#include "codeview/read_only_document.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include "codeview/code_view.h"
#include "codeview/line_pieces.h"
#include "codeview/packed_text.h"

namespace codeview {

ReadOnlyDocument::ReadOnlyDocument() = default;

ReadOnlyDocument::ReadOnlyDocument(QString text, const DocumentFormat& format,
                                   QThread* viewThread) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // Before any text goes in: asked for its layout without one, a document
    // makes itself a rich-text layout, which QPlainTextEdit refuses.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDocumentMargin(format.margin);
    document->setDefaultFont(format.font);
    document->setDefaultTextOption(format.option);

    // As CodeView::setText() puts a text in: "\r\n" is one line break, and a
    // text the document would give back changed is kept as it came.
    QString shown;
    if (readsBackAsIs(text)) {
        shown = std::move(text);
        textInDocument_ = true;
    } else {
        text_ = std::move(text);
        shown = text_;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    packed_ = shown.count(u'\n') >= CodeView::kPackFromLines;
    const int linesPerBlock = packed_ ? CodeView::kLinesPerBlock : 0;
    // A long line goes in pieces, as the view's own text would.
    const bool pieces = hasLongLine(shown);
    if (pieces) {
        if (textInDocument_) {
            text_ = shown;  // the document gives it back with its soft breaks
            textInDocument_ = false;
        }
        PiecedText pieced = piecedText(shown, linesPerBlock);
        shown = QString();
        QTextCursor(document.get()).insertText(pieced.shown);
        pieced.shown = QString();
        markContinuedBlocks(*document, pieced.continuedBlocks);
    } else {
        if (packed_) {
            packLines(shown, linesPerBlock);
        }
        QTextCursor(document.get()).insertText(shown);
        shown = QString();
    }
    if (packed_ && !textInDocument_) {
        blockLines_ = countBlockLines(*document);
    }
    // The view's editor lays the document out afresh when it takes it, and
    // makes each block its layout object then unless it has one: made here,
    // that is work the UI thread is spared.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        block.layout();
    }
    document->moveToThread(viewThread);
    document_.reset(document.release());
}

ReadOnlyDocument::ReadOnlyDocument(ReadOnlyDocument&& other) noexcept = default;
ReadOnlyDocument& ReadOnlyDocument::operator=(ReadOnlyDocument&& other) noexcept = default;
ReadOnlyDocument::~ReadOnlyDocument() = default;

QString ReadOnlyDocument::text() const {
    if (document_ == nullptr || !textInDocument_) {
        return text_;
    }
    return document_->toPlainText();
}

void ReadOnlyDocument::Dispose::operator()(QTextDocument* document) const {
    if (document->thread() == QThread::currentThread()) {
        delete document;
        return;
    }
    document->deleteLater();  // on its own thread, the only one that may delete it
}

}  // namespace codeview
