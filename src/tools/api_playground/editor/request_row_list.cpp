#include "tools/api_playground/editor/request_row_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kRowSpacing = 4;
}  // namespace

RequestRowList::RequestRowList(RowTips tips, const QString& objectName, QWidget* parent)
    : RequestSectionBody(parent),
      tips_(std::move(tips)),
      scroll_(new QScrollArea(this)),
      rowsHolder_(new QWidget),
      rowsLayout_(new QVBoxLayout(rowsHolder_)) {
    setObjectName(objectName);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(kRowSpacing);
    rowsLayout_->addStretch(1);
    rowsHolder_->setObjectName(objectName + QStringLiteral("Holder"));
    rowsHolder_->setAttribute(Qt::WA_TranslucentBackground);
    scroll_->setObjectName(objectName + QStringLiteral("Scroll"));
    scroll_->setWidget(rowsHolder_);
    scroll_->setWidgetResizable(true);
    // The rows' fields take the focus, not the list around them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll_);
    // Tab, Shift+Tab or a click on a row half out of view: the row comes in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || !rowsHolder_->isAncestorOf(now)) {
            return;
        }
        for (RequestRow* row : rows_) {
            if (row->isAncestorOf(now)) {
                revealRow(row);
                return;
            }
        }
    });
    setEntries({});
    setDark(true);
    // The mode's style sheet once, whatever setDark() is told first.
    rowsHolder_->setStyleSheet(RequestRow::fieldsStyleSheet(dark_));
}

void RequestRowList::setOnEdited(std::function<void()> action) {
    onEdited_ = std::move(action);
}

void RequestRowList::setEntries(const RowEntries& entries) {
    // The empty last row is one of the widgets reused.
    while (rows_.size() > entries.size() + 1) {
        dropRow(rows_.takeLast());
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i < rows_.size()) {
            rows_[i]->setEntry(entries[i]);
        } else {
            addRow(entries[i]);
        }
    }
    if (rows_.size() > entries.size()) {
        rows_.last()->setEntry(RowEntry{});
    }
    keepTrailingEmptyRow();
    emit summaryChanged();
}

RowEntries RequestRowList::entries() const {
    RowEntries out;
    for (const RequestRow* row : rows_) {
        if (!row->isBlank()) {
            out << row->entry();
        }
    }
    return out;
}

void RequestRowList::setDark(bool dark) {
    if (dark == dark_) {
        return;  // every build of the editor says so: nothing to polish again
    }
    dark_ = dark;
    rowsHolder_->setStyleSheet(RequestRow::fieldsStyleSheet(dark));
    for (RequestRow* row : rows_) {
        row->setDark(dark);
    }
}

RequestRow* RequestRowList::addRow(const RowEntry& entry) {
    auto* row = new RequestRow(entry, tips_, rowsHolder_);
    row->setDark(dark_);
    // Before the stretch that keeps the rows at the top.
    rowsLayout_->insertWidget(static_cast<int>(rows_.size()), row);
    rows_ << row;
    connect(row, &RequestRow::edited, this, [this, row] { onRowEdited(row); });
    connect(row, &RequestRow::removeRequested, this, [this, row] { onRemove(row); });
    return row;
}

void RequestRowList::dropRow(RequestRow* row) {
    rowsLayout_->removeWidget(row);
    row->hide();
    row->deleteLater();
}

void RequestRowList::onRowEdited(RequestRow* row) {
    const bool wasLast = row == rows_.last();
    if (row->isBlank() || wasLast) {
        keepTrailingEmptyRow();
    }
    if (wasLast && !row->isBlank()) {
        // The new empty row comes into view below the one being typed in.
        revealRow(rows_.last());
    }
    emit summaryChanged();
    if (onEdited_) {
        onEdited_();
    }
}

void RequestRowList::revealRow(RequestRow* row) {
    // Once the list has laid out a row just added and grown to hold it.
    QTimer::singleShot(0, this, [this, row = QPointer<RequestRow>(row)] {
        if (row) {
            scroll_->ensureWidgetVisible(row, 0, 0);
        }
    });
}

void RequestRowList::onRemove(RequestRow* row) {
    const qsizetype at = rows_.indexOf(row);
    if (at < 0 || row == rows_.last()) {
        return;
    }
    rows_.removeAt(at);
    dropRow(row);
    // The focus goes to the row that took its place, not to the URL field.
    rows_[std::min(at, rows_.size() - 1)]->nameField()->setFocus();
    keepTrailingEmptyRow();
    emit summaryChanged();
    if (onEdited_) {
        onEdited_();
    }
}

void RequestRowList::keepTrailingEmptyRow() {
    if (rows_.isEmpty() || !rows_.last()->isBlank()) {
        addRow(RowEntry{});
    }
    // A row emptied just before the empty last one becomes the last one.
    while (rows_.size() >= 2 && rows_[rows_.size() - 2]->isBlank() &&
           !rows_.last()->isAncestorOf(focusWidget())) {
        dropRow(rows_.takeLast());
    }
    for (RequestRow* row : rows_) {
        row->setRemovable(row != rows_.last());
    }
    updateRowsHeight();
}

void RequestRowList::setRoom(int height) {
    if (height != room_) {
        room_ = height;
        updateRowsHeight();
    }
}

int RequestRowList::rowsHeight() const {
    return maximumHeight();
}

void RequestRowList::updateRowsHeight() {
    const int fitting = (room_ + kRowSpacing) / (RequestRow::rowHeight + kRowSpacing);
    const int shown = static_cast<int>(
        std::clamp<qsizetype>(std::min<qsizetype>(rows_.size(), fitting), 1, visibleRows));
    setFixedHeight(shown * RequestRow::rowHeight + (shown - 1) * kRowSpacing);
}
