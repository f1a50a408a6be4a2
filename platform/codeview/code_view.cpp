#include "codeview/code_view.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "codeview/code_highlighter.h"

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

// Where to cut the next piece of `text` from `pos`: after the last line break
// within `maxLen` characters, else at `maxLen` (never inside a surrogate pair).
qsizetype pieceEnd(const QString& text, qsizetype pos, qsizetype maxLen) {
    const qsizetype limit = std::min(text.size(), pos + maxLen);
    if (limit == text.size()) {
        return limit;
    }
    const qsizetype lineBreak = text.lastIndexOf(u'\n', limit - 1);
    if (lineBreak >= pos) {
        return lineBreak + 1;
    }
    qsizetype end = limit;
    if (end > pos + 1 && text[end - 1].isHighSurrogate()) {
        --end;
    }
    return end;
}

double elapsedMs(const QElapsedTimer& clock) {
    return std::max(static_cast<double>(clock.nsecsElapsed()) / 1e6, 0.05);
}

// What is left of a slice's time; each step is sized to fit it.
double remainingMs(const QElapsedTimer& sliceClock) {
    return std::max(CodeView::kSliceBudgetMs - elapsedMs(sliceClock), 1.0);
}

}  // namespace

CodeView::CodeView(Grammar grammar, QWidget* parent)
    : QWidget(parent), editor_(new QPlainTextEdit(this)), style_(lightCodeStyle()) {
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
    // Attached while the document is empty, so no full-document pass is queued.
    highlighter_ = new CodeHighlighter(makeLexer(grammar), style_, editor_->document());

    sliceTimer_.setSingleShot(true);
    sliceTimer_.setInterval(0);
    connect(&sliceTimer_, &QTimer::timeout, this, &CodeView::runSlice);
    connect(editor_, &QPlainTextEdit::textChanged, this, &CodeView::onEditorTextChanged);

    applyEditable();
    applyStyle();
}

CodeView::~CodeView() = default;

void CodeView::setEditable(bool editable) {
    if (editable_ == editable) {
        return;
    }
    editable_ = editable;
    applyEditable();
}

void CodeView::applyEditable() {
    if (job_ == Job::Load) {
        return;  // finishJob() applies it once the text is in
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

void CodeView::setText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    text_ = text;
    if (keepScroll_ < 0) {
        keepScroll_ = editor_->verticalScrollBar()->value();
    }
    startLoad();
}

void CodeView::setCodeStyle(const CodeStyle& style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    applyStyle();
    highlighter_->setCodeStyle(style_);
    if (job_ == Job::Load) {
        // What is in already has the old colours: put it in again.
        startLoad();
        return;
    }
    job_ = Job::Recolour;
    recolourCursor_ = QTextCursor(editor_->document());
    programmatic_ = true;
    recolourVisible();
    programmatic_ = false;
    runSlice();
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

void CodeView::startLoad() {
    sliceTimer_.stop();
    job_ = Job::Load;
    // QTextDocument makes a line of every "\r" as well; show "\r\n" as one break.
    loadText_ = text_;
    if (loadText_.contains(u'\r')) {
        loadText_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    loadPos_ = 0;
    clearing_ = !editor_->document()->isEmpty();
    editor_->document()->setUndoRedoEnabled(false);
    runSlice();
}

void CodeView::runSlice() {
    QElapsedTimer clock;
    clock.start();
    // New formats count as document changes too (textChanged fires): none of
    // this is the user's doing.
    programmatic_ = true;
    if (job_ == Job::Load) {
        loadSlice(clock);
    } else if (job_ == Job::Recolour) {
        recolourSlice(clock);
    }
    programmatic_ = false;
    if (job_ != Job::None) {
        sliceTimer_.start();
    }
}

void CodeView::loadSlice(const QElapsedTimer& clock) {
    QTextDocument* doc = editor_->document();
    do {
        QElapsedTimer stepClock;
        stepClock.start();
        if (clearing_) {
            // The old text goes from the end backwards: removing a large text at
            // once blocks as long as putting it in, and cutting at the end never
            // makes the highlighter re-colour what follows.
            const int end = doc->characterCount() - 1;
            const auto count = static_cast<int>(
                std::clamp(removeCharsPerMs_ * remainingMs(clock), 4096.0, 16.0 * 1024 * 1024));
            if (end > count) {
                QTextCursor cursor(doc);
                cursor.setPosition(end - count);
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                removeCharsPerMs_ = 0.5 * removeCharsPerMs_ + 0.5 * (count / elapsedMs(stepClock));
                continue;
            }
            // Small enough for setPlainText() below, which also empties the
            // view when the new text is empty.
            clearing_ = false;
        }
        const auto maxLen = static_cast<qsizetype>(
            std::clamp(charsPerMs_ * remainingMs(clock), 4096.0, 4.0 * 1024 * 1024));
        const qsizetype end = pieceEnd(loadText_, loadPos_, maxLen);
        const QString piece = loadText_.mid(loadPos_, end - loadPos_);
        if (loadPos_ == 0) {
            editor_->setPlainText(piece);
        } else {
            QTextCursor cursor(doc);
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(piece);
        }
        if (piece.size() >= 4096) {
            // Smooth the measured speed; pieces cut at line breaks vary in size.
            charsPerMs_ = 0.5 * charsPerMs_ + 0.5 * (piece.size() / elapsedMs(stepClock));
        }
        loadPos_ = end;
        restoreScroll(false);
    } while ((clearing_ || loadPos_ < loadText_.size()) && clock.elapsed() < kSliceBudgetMs);

    if (!clearing_ && loadPos_ >= loadText_.size()) {
        finishJob();
    } else if (editable_ && !editor_->isReadOnly()) {
        editor_->setReadOnly(true);  // no edits into a half-loaded text
    }
}

void CodeView::recolourVisible() {
    const QTextBlock first = editor_->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last =
        editor_->cursorForPosition(QPoint(0, editor_->viewport()->height())).block();
    if (first.isValid()) {
        highlighter_->rehighlightRange(first, last.isValid() ? last : first);
    }
}

void CodeView::recolourSlice(const QElapsedTimer& clock) {
    QTextBlock block = recolourCursor_.block();
    while (block.isValid() && clock.elapsed() < kSliceBudgetMs) {
        const int count =
            static_cast<int>(std::clamp(blocksPerMs_ * remainingMs(clock), 16.0, 1e6));
        QTextBlock last = block;
        for (int i = 1; i < count && last.next().isValid(); ++i) {
            last = last.next();
        }
        QElapsedTimer rangeClock;
        rangeClock.start();
        highlighter_->rehighlightRange(block, last);
        blocksPerMs_ = 0.5 * blocksPerMs_ + 0.5 * (count / elapsedMs(rangeClock));
        block = last.next();
    }
    if (block.isValid()) {
        recolourCursor_.setPosition(block.position());
    } else {
        finishJob();
    }
}

void CodeView::finishJob() {
    const bool wasLoading = job_ == Job::Load;
    job_ = Job::None;
    sliceTimer_.stop();
    if (wasLoading) {
        loadText_.clear();
        restoreScroll(true);
        applyEditable();
    }
    recolourCursor_ = QTextCursor();
    emit settled();
}

void CodeView::restoreScroll(bool final) {
    if (keepScroll_ < 0) {
        return;
    }
    QScrollBar* bar = editor_->verticalScrollBar();
    if (bar->maximum() >= keepScroll_ || final) {
        bar->setValue(std::min(keepScroll_, bar->maximum()));
        keepScroll_ = -1;
    }
}

const QString& CodeView::text() const {
    if (textStale_) {
        text_ = editor_->toPlainText();
        textStale_ = false;
    }
    return text_;
}

void CodeView::onEditorTextChanged() {
    if (programmatic_ || job_ == Job::Load) {
        return;
    }
    // Copying out a large text costs; do it only when someone asks.
    textStale_ = true;
    if (onChanged_) {
        onChanged_(text());
    }
}

}  // namespace codeview
