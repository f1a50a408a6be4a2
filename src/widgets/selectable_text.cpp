/*
 * Shows read-only text that can be selected with the mouse and keyboard and copied. The selection
 * is the pair anchor_ and cursor_, offsets into the text in either order. Painting and hit-testing
 * use one layout kept at the widget's width by shownLayout(). Size hints and heights per width
 * come from separate measurements through plain_text_layout, cached until textLayoutChanged()
 * drops them all on a new text, wrap mode or font.
 */
#include "widgets/selectable_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <cmath>

#include "widgets/accessible_role.h"
#include "widgets/plain_text_layout.h"

SelectableText::SelectableText(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), text_(text) {
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Nothing is typed here, so input methods stay off.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Read by assistive technology as the text it shows.
    accessibility::setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(text);
}

void SelectableText::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    // Positions into the old text could lie past the new one's end, so the selection goes back to
    // the start.
    anchor_ = cursor_ = 0;
    setAccessibleName(text);
    textLayoutChanged();
}

void SelectableText::setWordWrap(bool wrap) {
    if (wrap == wrap_) {
        return;
    }
    wrap_ = wrap;
    textLayoutChanged();
}

void SelectableText::textLayoutChanged() {
    // A width of -1 is never the widget's, so the next shownLayout() lays out again.
    shownWidth_ = -1;
    sizeHint_.reset();
    minimumSizeHint_.reset();
    heights_.fill({});
    // Makes the parent layout ask for the hints again.
    updateGeometry();
    update();
}

QString SelectableText::selectedText() const {
    const int from = std::min(anchor_, cursor_);
    // Anchor and cursor may be in either order; the selection is the text between them.
    return text_.mid(from, std::abs(cursor_ - anchor_));
}

void SelectableText::selectAll() {
    anchor_ = 0;
    cursor_ = static_cast<int>(text_.size());
    update();
}

QSize SelectableText::sizeHint() const {
    if (!sizeHint_) {
        sizeHint_ = wrap_ ? plain_text_layout::wrappedSizeHint(text_, font())
                          : plain_text_layout::measure(text_, font(), false, -1).roundedUp();
    }
    return *sizeHint_;
}

QSize SelectableText::minimumSizeHint() const {
    if (!minimumSizeHint_) {
        if (!wrap_) {
            minimumSizeHint_ = sizeHint();
        } else {
            // As narrow as the longest word, as low as the text on one line
            // (or the preferred height, when that is lower).
            const QSize narrowest = plain_text_layout::measure(text_, font(), true, 0).roundedUp();
            const QSize oneLine = plain_text_layout::measure(text_, font(), false, -1).roundedUp();
            minimumSizeHint_ =
                QSize(narrowest.width(), std::min(oneLine.height(), sizeHint().height()));
        }
    }
    return *minimumSizeHint_;
}

int SelectableText::heightForWidth(int width) const {
    if (!wrap_) {
        return sizeHint().height();
    }
    for (const KnownHeight& known : heights_) {
        // A small cache of recent widths, filled in turn with the oldest overwritten; only slots
        // with a height of zero or more count as filled.
        if (known.height >= 0 && known.width == width) {
            return known.height;
        }
    }
    const int height =
        plain_text_layout::measure(text_, font(), true, std::max(width, 0)).roundedUp().height();
    heights_[nextHeightSlot_] = {width, height};
    nextHeightSlot_ = (nextHeightSlot_ + 1) % heights_.size();
    return height;
}

QTextLayout& SelectableText::shownLayout() const {
    // Laid out again only when the width changed; the same layout serves paints, clicks and keys
    // in between.
    if (shownWidth_ != width()) {
        shownWidth_ = width();
        shownHeight_ = plain_text_layout::layOut(shown_, text_, font(), wrap_, shownWidth_).height;
    }
    return shown_;
}

QPointF SelectableText::layoutOrigin() const {
    // Called so that shownHeight_ belongs to the current width; a 40 px widget with 25 px of text
    // draws from y = 7.
    shownLayout();
    // Centred vertically when the widget is higher than its text, on a
    // whole pixel, as a label places its text.
    return {0, std::floor(std::max((height() - shownHeight_) / 2, 0.0))};
}

int SelectableText::positionAt(const QPointF& point) const {
    const QTextLayout& layout = shownLayout();
    const QPointF at = point - layoutOrigin();
    if (layout.lineCount() == 0) {
        return 0;
    }
    QTextLine line = layout.lineAt(0);
    // Takes the first line whose bottom is below the point; a point above the text falls on the
    // first line and one below it on the last.
    for (int i = 0; i < layout.lineCount(); ++i) {
        line = layout.lineAt(i);
        if (at.y() < line.y() + line.height()) {
            break;
        }
    }
    return line.xToCursor(at.x());
}

void SelectableText::moveCursor(int position, bool keepAnchor) {
    cursor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    if (!keepAnchor) {
        // Without keepAnchor the selection collapses to the caret.
        anchor_ = cursor_;
    }
    update();
}

void SelectableText::copySelection(QClipboard::Mode mode) const {
    QClipboard* clipboard = QApplication::clipboard();
    // With nothing selected, or asked for a selection clipboard the system lacks, nothing is
    // written.
    if (!hasSelectedText() || (mode == QClipboard::Selection && !clipboard->supportsSelection())) {
        return;
    }
    clipboard->setText(selectedText(), mode);
}

QMenu* SelectableText::createContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copy =
        menu->addAction(tr("&Copy"), this, [this] { copySelection(QClipboard::Clipboard); });
    copy->setShortcut(QKeySequence::Copy);
    // Copy is greyed without a selection, Select All on empty text.
    copy->setEnabled(hasSelectedText());
    QAction* all = menu->addAction(tr("Select All"), this, &SelectableText::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!text_.isEmpty());
    return menu;
}

void SelectableText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange selection;
        selection.start = std::min(anchor_, cursor_);
        selection.length = std::abs(cursor_ - anchor_);
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    const QPointF origin = layoutOrigin();
    shownLayout().draw(&p, origin, selections);
    // The caret shows where the keyboard selects from, and that the text
    // has the focus.
    if (hasFocus()) {
        shownLayout().drawCursor(&p, origin, cursor_);
    }
}

void SelectableText::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    selecting_ = true;
    // Shift+click extends the selection from the old anchor instead of starting a new one.
    moveCursor(positionAt(event->position()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SelectableText::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The drag moves only the caret, so the selection grows from where the press put the anchor.
    moveCursor(positionAt(event->position()), true);
}

void SelectableText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    // The finished drag goes to the selection clipboard; with nothing selected nothing is copied.
    copySelection(QClipboard::Selection);
}

void SelectableText::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, from the boundary before it to the one
    // after it.
    const int at = positionAt(event->position());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text_);
    words.setPosition(at);
    const int start =
        words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            ? at
            : static_cast<int>(words.toPreviousBoundary());
    words.setPosition(at);
    const int end = static_cast<int>(words.toNextBoundary());
    // Needs a boundary before the word and a non-empty span.
    if (start >= 0 && end > start) {
        anchor_ = start;
        cursor_ = end;
        update();
        copySelection(QClipboard::Selection);
    }
}

void SelectableText::keyPressEvent(QKeyEvent* event) {
    // Matched against the platform's standard key sequences, not fixed keys.
    if (event == QKeySequence::Copy) {
        copySelection(QClipboard::Clipboard);
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    // Ctrl moves by word, and with Home or End goes to the text's ends.
    const bool byWord = event->modifiers().testFlag(Qt::ControlModifier);
    QTextLayout& layout = shownLayout();
    const QTextLayout::CursorMode mode =
        byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    switch (event->key()) {
        case Qt::Key_Left:
            moveCursor(layout.previousCursorPosition(cursor_, mode), extend);
            return;
        case Qt::Key_Right:
            moveCursor(layout.nextCursorPosition(cursor_, mode), extend);
            return;
        case Qt::Key_Home:
        case Qt::Key_End: {
            if (byWord) {
                moveCursor(event->key() == Qt::Key_Home ? 0 : static_cast<int>(text_.size()),
                           extend);
                return;
            }
            // The line comes from the shown layout, so Home and End follow the wrapping on screen.
            const QTextLine line = layout.lineForTextPosition(cursor_);
            if (line.isValid()) {
                const int lineEnd = line.textStart() + line.textLength();
                // A wrapped line ends after its trailing space; the caret
                // stops before it, like a text field's.
                const bool trailingBreak = lineEnd > line.textStart() && lineEnd < text_.size() &&
                                           (text_.at(lineEnd - 1).isSpace());
                // In "hello world" wrapped after "hello ", the first line covers 0 to 6 and the
                // character at 5 is a space, so End puts the caret at 5; the last line ends at the
                // text's end and is never shortened.
                moveCursor(event->key() == Qt::Key_Home ? line.textStart()
                                                        : lineEnd - (trailingBreak ? 1 : 0),
                           extend);
            }
            return;
        }
        default:
            // Other keys go to the base class, which leaves them for the parent.
            QWidget::keyPressEvent(event);
    }
}

void SelectableText::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    // The menu deletes itself when closed; popup() does not wait for it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void SelectableText::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void SelectableText::focusOutEvent(QFocusEvent* event) {
    // One selection on the screen: clicking or tabbing into other text drops
    // this one's; a menu or another window taking the focus keeps it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        // A popup taking the focus keeps the selection, so the context menu's Copy still has it.
        anchor_ = cursor_;
    }
    update();
    QWidget::focusOutEvent(event);
}

void SelectableText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        // A new font changes every measurement and the shown layout.
        textLayoutChanged();
    }
    QWidget::changeEvent(event);
}
