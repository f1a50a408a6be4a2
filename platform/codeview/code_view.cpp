#include "codeview/code_view.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "codeview/code_highlighter.h"
#include "codeview/line_pieces.h"
#include "codeview/long_line_editor.h"
#include "codeview/packed_text.h"
#include "codeview/soft_break_map.h"

namespace codeview {

namespace {

QFont codeFont() {
    QFont font;
    // JetBrains Mono is embedded in the application; the others stand in when
    // it was not loaded (e.g. in a library test).
    font.setFamilies({QStringLiteral("JetBrains Mono"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    // No ligatures: "!=" and "=>" must look like what a copy gives.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString colourName(const QColor& c) {
    return c.name(QColor::HexArgb);
}

// Lines coloured above and below the ones on screen.
constexpr int kMarginLines = 64;

}  // namespace

CodeView::CodeView(Grammar grammar, QWidget* parent)
    : QWidget(parent),
      editor_(new LongLineEditor(this)),
      grammar_(grammar),
      style_(lightCodeStyle()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setFont(codeFont());
    editor_->setTabStopDistance(QFontMetricsF(editor_->font()).horizontalAdvance(u' ') * 2);
    editor_->document()->setDocumentMargin(0);
    attachHighlighter();

    loadTimer_.setSingleShot(true);
    loadTimer_.setInterval(0);
    connect(&loadTimer_, &QTimer::timeout, this, [this] { load(); });
    sliceTimer_.setSingleShot(true);
    sliceTimer_.setInterval(0);
    connect(&sliceTimer_, &QTimer::timeout, this, &CodeView::appendSlice);
    pasteTimer_.setSingleShot(true);
    pasteTimer_.setInterval(0);
    connect(&pasteTimer_, &QTimer::timeout, this, &CodeView::appendPasteSlice);
    editor_->setInsertHandler([this](const QString& text) { return startPaste(text); });
    windowTimer_.setSingleShot(true);
    windowTimer_.setInterval(0);
    connect(&windowTimer_, &QTimer::timeout, this, [this] {
        // A change of width lays the document out afresh, one line per block.
        if (packed_ && editor_->document()->lineCount() != packedLines_) {
            setPackedLineCounts();
            editor_->verticalScrollBar()->setValue(scrollBeforeResize_);
        }
        colourWindow();
    });
    connect(editor_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CodeView::colourWindow);
    // The editor also scrolls without a word from the scroll bar (to show the
    // caret far away, for one): whatever moves the whole view is followed.
    connect(editor_, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0 || rect.contains(editor_->viewport()->rect())) {
            windowTimer_.start();
        }
    });
    editor_->viewport()->installEventFilter(this);
    // In plain positions: a long line is in pieces in an editable view.
    connect(editor_->softBreaks(), &SoftBreakMap::contentsChange, this, &CodeView::followEdit);
    connect(editor_, &QPlainTextEdit::textChanged, this, &CodeView::onEditorTextChanged);

    applyEditable();
    applyStyle();
}

CodeView::~CodeView() {
    // ~QWidget still closes the window and moves the focus, which makes the
    // editor report (a focus-out repaint, a scroll): by then this object's
    // members are gone, so nothing the editor says may reach them.
    editor_->disconnect(this);
    editor_->verticalScrollBar()->disconnect(this);
    editor_->softBreaks()->disconnect(this);
    editor_->viewport()->removeEventFilter(this);
}

void CodeView::setEditable(bool editable) {
    if (editable_ == editable) {
        return;
    }
    editable_ = editable;
    if (packed_ && editable_ && !isBusy()) {
        load(false);  // editing goes line by line: one block per line, at once
        return;
    }
    applyEditable();
}

void CodeView::applyEditable() {
    if (isBusy()) {
        // No edits, and no undo steps, into a text about to be replaced or
        // still going in; load() applies the rest once the text is in.
        editor_->setReadOnly(true);
        editor_->document()->setUndoRedoEnabled(false);
        return;
    }
    editor_->setReadOnly(!editable_);
    if (editable_) {
        editor_->setTextInteractionFlags(Qt::TextEditorInteraction);
    } else {
        editor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    editor_->document()->setUndoRedoEnabled(editable_);
}

void CodeView::setOnChanged(std::function<void(const QString&)> onChanged) {
    onChanged_ = std::move(onChanged);
}

void CodeView::setOnEdited(std::function<void(const common::TextEdit&)> onEdited) {
    onEdited_ = std::move(onEdited);
}

QString CodeView::readBack(QString text) {
    if (readsBackAsIs(text)) {
        return text;
    }
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    for (QChar& c : text) {
        c = readBackChar(c);  // one for one
    }
    return text;
}

void CodeView::setText(QString text) {
    if (shows(text)) {
        return;
    }
    text_ = std::move(text);
    textStale_ = false;
    textMirrored_ = false;
    textInDocument_ = false;
    if (keepScroll_ < 0) {
        keepScroll_ = editor_->verticalScrollBar()->value();
    }
    if (text_.size() > kDeferFromChars) {
        loadTimer_.start();
        applyEditable();
        return;
    }
    load();
}

void CodeView::setCodeStyle(const CodeStyle& style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    applyStyle();
    // New formats count as document changes too: none of this is the user's doing.
    programmatic_ = true;
    highlighter_->setCodeStyle(style_);
    programmatic_ = false;
}

void CodeView::setBorder(const QColor& color, int width) {
    borderColor_ = color;
    borderWidth_ = std::max(width, 0);
    layout()->setContentsMargins(borderWidth_, borderWidth_, borderWidth_, borderWidth_);
    update();
}

void CodeView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (borderWidth_ > 0) {
        QPainter painter(this);
        painter.fillRect(rect(), borderColor_);
    }
}

void CodeView::applyStyle() {
    // A style sheet on the editor itself outranks any application style sheet.
    editor_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; }")
            .arg(colourName(style_.background()), colourName(style_.foreground())));
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, style_.background());
    palette.setColor(QPalette::Text, style_.foreground());
    editor_->setPalette(palette);
}

bool CodeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->viewport() && event->type() == QEvent::Resize) {
        // Seen before the editor handles it, so before a new layout can
        // make the scroll bar shorter.
        if (packed_ && editor_->document()->lineCount() == packedLines_) {
            scrollBeforeResize_ = editor_->verticalScrollBar()->value();
        }
        windowTimer_.start();
    }
    return QWidget::eventFilter(watched, event);
}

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

void CodeView::attachHighlighter() {
    // Nothing is coloured until the view knows what is on screen.
    highlighter_ = new CodeHighlighter(makeLexer(grammar_), style_, editor_->document(), -1);
}

DocumentFormat CodeView::documentFormat() const {
    const QTextDocument* doc = editor_->document();
    return {doc->defaultFont(), doc->defaultTextOption(), doc->documentMargin()};
}

void CodeView::showDocument(ReadOnlyDocument document) {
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

void CodeView::colourWindow() {
    if (programmatic_) {
        return;  // scrolling while a text goes in: load() colours once it is in
    }
    QTextBlock first = editor_->cursorForPosition(QPoint(0, 0)).block();
    if (!first.isValid()) {
        return;
    }
    QTextBlock last = editor_->cursorForPosition(QPoint(0, editor_->viewport()->height())).block();
    if (!last.isValid()) {
        last = first;
    }
    for (int lines = 0; lines < kMarginLines && first.previous().isValid();) {
        first = first.previous();
        lines += std::max(first.lineCount(), 1);
    }
    for (int lines = 0; lines < kMarginLines && last.next().isValid();) {
        last = last.next();
        lines += std::max(last.lineCount(), 1);
    }
    programmatic_ = true;
    highlighter_->setWindow(first.blockNumber(), last.blockNumber());
    programmatic_ = false;
}

void CodeView::restoreScroll() {
    if (keepScroll_ < 0) {
        return;
    }
    QScrollBar* bar = editor_->verticalScrollBar();
    bar->setValue(std::min(keepScroll_, bar->maximum()));
    keepScroll_ = -1;
}

bool CodeView::shows(const QString& text) const {
    if (!textInDocument_ && !textStale_) {
        return text == text_;
    }
    // The document's text: not copied out for a text of another length.
    return text.size() == editor_->softBreaks()->plainLength() && text == editor_->plainText();
}

QPlainTextEdit* CodeView::editor() const {
    return editor_;
}

QString CodeView::text() const {
    if (textInDocument_) {
        return editor_->plainText();
    }
    if (textStale_) {
        if (!onChanged_) {
            return editor_->plainText();  // not kept: nobody needs it on every edit
        }
        text_ = editor_->plainText();
        textStale_ = false;
        // What the document gives back is the document's text: edits can be followed again.
        textMirrored_ = true;
    }
    return text_;
}

void CodeView::followEdit(int from, int removed, int added) {
    const qsizetype lengthBefore = documentLength_;
    documentLength_ = editor_->softBreaks()->plainLength();
    if (programmatic_ || (!textMirrored_ && !onEdited_)) {
        return;  // load() takes the text as it goes in; formats change no character
    }
    const common::TextEdit edit = editOfDocument(from, removed, added, lengthBefore);
    if (textMirrored_) {
        edit.applyTo(text_);
        if (text_.size() != documentLength_) {
            textMirrored_ = false;  // lost step: taken from the document when asked
            text_.clear();
        }
    }
    if (onEdited_) {
        onEdited_(edit);
    }
}

common::TextEdit CodeView::editOfDocument(int from, int removed, int added,
                                          qsizetype lengthBefore) const {
    // The document may count the separator after its last block in the
    // range, as removed and as added: cut what runs past the end.
    const qsizetype overrun = std::max<qsizetype>(0, qsizetype{from} + removed - lengthBefore);
    const qsizetype removedChars = removed - overrun;
    const qsizetype addedChars = added - overrun;
    if (from < 0 || removedChars < 0 || addedChars < 0 || from + addedChars > documentLength_ ||
        lengthBefore - removedChars + addedChars != documentLength_) {
        // Not a change the report accounts for: the whole text, once.
        return {0, lengthBefore, editor_->plainText()};
    }
    return {from, removedChars,
            editor_->softBreaks()->plainTextAt(from, static_cast<int>(addedChars))};
}

void CodeView::onEditorTextChanged() {
    if (programmatic_) {
        return;
    }
    // Copying out a large text costs; do it only when someone asks.
    textStale_ = !textMirrored_;
    if (onChanged_) {
        onChanged_(text());
    }
}

}  // namespace codeview
