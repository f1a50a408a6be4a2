/*
 * Draws a read-only RowSource one row at a time in a scroll area, with no QTextDocument behind it.
 * The vertical scroll bar counts rows rather than pixels, so painting and hit testing work in row
 * numbers. shownRow keeps a window of lexed rows and refills it when a row outside the window is
 * asked for. The selection is two Places, anchor_ and caret_, set by the mouse and by Select All.
 * laidOut formats one row with its tokens and its slice of the selection, both for painting and
 * for mapping a point to a column. Copying and text() read from the source, not from the cache.
 */
#include "codeview/row_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

namespace codeview {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

}  // namespace

RowView::RowView(Grammar grammar, QWidget* parent)
    : QAbstractScrollArea(parent), lexer_(makeLexer(grammar)), style_(lightCodeStyle()) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setCodeStyle(style_);
    measureFont();
}

RowView::~RowView() = default;

void RowView::setSource(std::shared_ptr<const RowSource> source) {
    source_ = std::move(source);
    cached_.clear();
    anchor_ = caret_ = Place();
    dragging_ = false;
    updateScrollBars();
    viewport()->update();
}

void RowView::setCodeStyle(const CodeStyle& style) {
    style_ = style;
    formats_ = tokenFormats(style_);
    viewport()->update();
}

void RowView::measureFont() {
    const QFontMetricsF metrics(font());
    // Both sizes are clamped to at least 1 pixel, so the later divisions by rowHeight_ never
    // divide by zero.
    rowHeight_ = std::max<qreal>(1, metrics.height());
    // The horizontal range is widestRow times the width of a space.
    charWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(u' '));
    updateScrollBars();
}

int RowView::rowsOnScreen() const {
    // At least 1, even for a viewport shorter than a row, so the page step and the cache window
    // are never empty.
    return std::max(1, static_cast<int>(std::floor(viewport()->height() / rowHeight_)));
}

void RowView::updateScrollBars() {
    const qint64 rows = source_ ? source_->rowCount() : 0;
    QScrollBar* vertical = verticalScrollBar();
    // The range is rows minus one screen, so the last row can reach the bottom but never the top.
    // For example, 1000 rows with 40 on screen give 0 to 960. The range is clamped to int because
    // the source counts rows in qint64.
    vertical->setRange(0, static_cast<int>(std::clamp<qint64>(rows - rowsOnScreen(), 0, INT_MAX)));
    vertical->setPageStep(rowsOnScreen());
    vertical->setSingleStep(1);
    const int widest = source_ ? static_cast<int>(std::ceil(source_->widestRow() * charWidth_)) : 0;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0,
                         std::max(0, widest + static_cast<int>(charWidth_) - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(static_cast<int>(charWidth_ * 4));
}

const RowView::ShownRow* RowView::shownRow(qint64 row) const {
    if (!source_ || row < 0 || row >= source_->rowCount()) {
        return nullptr;
    }
    const auto cachedCount = static_cast<qint64>(cached_.size());
    // A miss refills the cache with three screens of rows, starting one screen before row, so
    // scrolling in either direction still hits the cache. For example, with 40 rows on screen, row
    // 500 loads rows 459 to 581.
    if (row < cachedFirst_ || row >= cachedFirst_ + cachedCount) {
        const int screen = rowsOnScreen() + 1;
        cachedFirst_ = std::max<qint64>(0, row - screen);
        cached_.clear();
        for (RowSource::Row& read : source_->rows(cachedFirst_, 3 * screen)) {
            ShownRow shown;
            lexer_->lexPiece(read.text, read.lexState, read.continues, shown.tokens);
            shown.text = std::move(read.text);
            cached_.push_back(std::move(shown));
        }
        // Near its end the source may give back fewer rows than were asked for.
        if (row >= cachedFirst_ + static_cast<qint64>(cached_.size())) {
            return nullptr;
        }
    }
    // A later call that misses the window clears cached_, so the returned pointer is good only
    // until then.
    return &cached_[static_cast<size_t>(row - cachedFirst_)];
}

void RowView::laidOut(QTextLayout& layout, const ShownRow& row, qint64 number) const {
    layout.setText(row.text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (const Token& token : row.tokens) {
        // formats_ holds an optional format for each token class; a class without one keeps the
        // layout's default look.
        if (const auto& format = formats_[static_cast<int>(token.cls)]) {
            formats.append({token.start, token.length, *format});
        }
    }
    const Place from = std::min(anchor_, caret_);
    const Place to = std::max(anchor_, caret_);
    // Only rows between the two ends are shaded. The first row is shaded from from.column, the
    // last up to to.column, and any row in between across its whole text.
    if (from != to && number >= from.row && number <= to.row) {
        const int start = number == from.row ? from.column : 0;
        const int end = number == to.row ? to.column : static_cast<int>(row.text.size());
        if (end > start) {
            QTextCharFormat selected;
            selected.setBackground(palette().brush(QPalette::Highlight));
            selected.setForeground(palette().brush(QPalette::HighlightedText));
            formats.append({start, end - start, selected});
        }
    }
    layout.setFormats(formats);
    layout.beginLayout();
    // A row is laid out as exactly one line, since rows never wrap.
    layout.createLine();
    layout.endLayout();
}

void RowView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), style_.background());
    painter.setPen(style_.foreground());
    const qint64 first = firstRow();
    const qreal x = -horizontalScrollBar()->value();
    // The <= draws one row more than fits whole, so a partly visible row at the bottom is drawn
    // too.
    for (int i = 0; i <= rowsOnScreen(); ++i) {
        const ShownRow* row = shownRow(first + i);
        if (row == nullptr) {
            break;
        }
        QTextLayout layout;
        laidOut(layout, *row, first + i);
        layout.draw(&painter, QPointF(x, i * rowHeight_));
    }
}

void RowView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void RowView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        cached_.clear();
        measureFont();
    }
}

void RowView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // The vertical scroll counts rows, not pixels: everything is drawn afresh.
    viewport()->update();
}

RowView::Place RowView::placeAt(QPoint point) const {
    if (!source_) {
        return {};
    }
    const qint64 row =
        std::clamp<qint64>(firstRow() + static_cast<qint64>(std::floor(point.y() / rowHeight_)), 0,
                           source_->rowCount() - 1);
    const ShownRow* shown = shownRow(row);
    if (shown == nullptr) {
        return {row, 0};
    }
    QTextLayout layout;
    // Passing -1 leaves the selection out; only the glyph positions matter for xToCursor.
    laidOut(layout, *shown, -1);
    // Adding the horizontal scroll value turns the viewport x into an x within the row.
    const int column = layout.lineAt(0).xToCursor(point.x() + horizontalScrollBar()->value());
    return {row, std::clamp(column, 0, static_cast<int>(shown->text.size()))};
}

void RowView::scrollToRow(qint64 row) {
    verticalScrollBar()->setValue(static_cast<int>(std::clamp<qint64>(row, 0, INT_MAX)));
}

void RowView::select(Place anchor, Place caret) {
    anchor_ = anchor;
    caret_ = caret;
    viewport()->update();
}

RowView::Place RowView::lastPlace() const {
    if (!source_) {
        return {};
    }
    // rowCount is at least 1, so last is never negative.
    const qint64 last = source_->rowCount() - 1;
    const std::vector<RowSource::Row> rows = source_->rows(last, 1);
    return {last, rows.empty() ? 0 : static_cast<int>(rows.front().text.size())};
}

void RowView::selectAll() {
    select({}, lastPlace());
}

QString RowView::textOf(Place from, Place to) const {
    // An empty or reversed range gives an empty string.
    if (!source_ || !(from < to)) {
        return {};
    }
    return QString::fromUtf8(source_->textBetween(from.row, from.column, to.row, to.column));
}

QString RowView::selectedText() const {
    return textOf(std::min(anchor_, caret_), std::max(anchor_, caret_));
}

QString RowView::text() const {
    return textOf({}, lastPlace());
}

void RowView::copy() const {
    if (!hasSelection()) {
        return;
    }
    const Place from = std::min(anchor_, caret_);
    const Place to = std::max(anchor_, caret_);
    // UTF-8, half the size of the same text as UTF-16: a copy of a whole
    // large response is hundreds of megabytes.
    auto* data = new QMimeData;
    // The bytes from the source go onto the clipboard under text/plain as they are, with no
    // QString made from them.
    data->setData(QStringLiteral("text/plain"),
                  source_->textBetween(from.row, from.column, to.row, to.column));
    QApplication::clipboard()->setMimeData(data);
}

void RowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Place place = placeAt(event->position().toPoint());
    // A Shift-click moves only the caret, so the selection grows from the anchor that is kept.
    if (event->modifiers() & Qt::ShiftModifier) {
        caret_ = place;
    } else {
        anchor_ = caret_ = place;
    }
    // dragging_ lets mouseMoveEvent follow only drags that began with a left press here.
    dragging_ = true;
    viewport()->update();
}

void RowView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    QPoint point = event->position().toPoint();
    // Dragging past the top or the bottom scrolls a row a move.
    if (point.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // The point is held inside the viewport, so placeAt picks the first or last visible row.
        point.setY(0);
    } else if (point.y() >= viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        point.setY(viewport()->height() - 1);
    }
    caret_ = placeAt(point);
    viewport()->update();
}

void RowView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
}

void RowView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const Place place = placeAt(event->position().toPoint());
    const ShownRow* row = shownRow(place.row);
    if (row == nullptr) {
        return;
    }
    int start = place.column;
    int end = place.column;
    // The selection spreads both ways over letters, digits and underscores. For example, a click
    // at column 2 in "foo_bar(" selects columns 0 to 7.
    while (start > 0 && isWordChar(row->text[start - 1])) {
        --start;
    }
    while (end < row->text.size() && isWordChar(row->text[end])) {
        ++end;
    }
    select({place.row, start}, {place.row, end});
}

void RowView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    // Besides Select All and Copy, the navigation keys only move the scroll bar; caret_ stays
    // where it is.
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::MoveToNextPage) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (event == QKeySequence::MoveToPreviousPage) {
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    } else if (event == QKeySequence::MoveToNextLine) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (event == QKeySequence::MoveToPreviousLine) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        bar->setValue(bar->minimum());
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        bar->setValue(bar->maximum());
    } else {
        // Other keys go to the base class and are not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RowView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"), this, &RowView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy stays in the menu but is disabled when nothing is selected.
    copyAction->setEnabled(hasSelection());
    menu.addSeparator();
    QAction* all = menu.addAction(tr("Select All"), this, &RowView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace codeview
