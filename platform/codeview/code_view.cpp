#include "codeview/code_view.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

#include "codeview/code_highlighter.h"
#include "codeview/document_edit.h"
#include "codeview/long_line_editor.h"
#include "codeview/packed_text.h"
#include "codeview/row_view.h"
#include "codeview/soft_break_map.h"
#include "codeview/visible_blocks.h"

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
    // Tab and Shift+Tab go on to the next control, so that the keyboard
    // never stays caught in an editor; the texts are JSON and Dart, which
    // indent with blanks.
    editor_->setTabChangesFocus(true);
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
    leaveRows();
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
    if (rowView_ != nullptr) {
        rowView_->setCodeStyle(style_);
    }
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

void CodeView::attachHighlighter() {
    // Nothing is coloured until the view knows what is on screen.
    highlighter_ = new CodeHighlighter(makeLexer(grammar_), style_, editor_->document(), -1);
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
    if (rowsShown_) {
        return rowView_->text();
    }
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

void CodeView::colourWindow() {
    if (programmatic_) {
        return;  // scrolling while a text goes in: load() colours once it is in
    }
    const std::optional<BlockSpan> span = blocksToColour(*editor_, kMarginLines);
    if (!span) {
        return;
    }
    programmatic_ = true;
    highlighter_->setWindow(span->first, span->last);
    programmatic_ = false;
}

void CodeView::followEdit(int from, int removed, int added) {
    const qsizetype lengthBefore = documentLength_;
    documentLength_ = editor_->softBreaks()->plainLength();
    if (programmatic_ || (!textMirrored_ && !onEdited_)) {
        return;  // load() takes the text as it goes in; formats change no character
    }
    const common::TextEdit edit =
        editOfDocumentChange(*editor_->softBreaks(), from, removed, added, lengthBefore);
    if (textMirrored_) {
        // A lost step: the text is taken from the document when asked.
        textMirrored_ = followInMirror(text_, edit, documentLength_);
    }
    if (onEdited_) {
        onEdited_(edit);
    }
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
