#include "tools/api_playground/editor/request_headers_section.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "tools/api_playground/editor/request_header_row.h"
#include "widgets/flat_button.h"

namespace {

constexpr int kRowSpacing = 4;

FlatButton* slimButton(const QString& label, const QString& objectName, QWidget* parent) {
    auto* button = new FlatButton(parent);
    button->setObjectName(objectName);
    button->setText(label);
    button->setLabelFont(AppFonts::text(12));
    button->setPadding(QMargins(2, 0, 8, 0));
    button->setGap(2);
    button->setFixedHeight(RequestHeadersSection::foldLineHeight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

RequestHeadersSection::RequestHeadersSection(QWidget* parent)
    : QWidget(parent),
      fold_(slimButton(QStringLiteral("Headers"), QStringLiteral("HeadersFold"), this)),
      copyAsDart_(
          slimButton(QStringLiteral("Copy as Dart"), QStringLiteral("CopyAsDartButton"), this)),
      scroll_(new QScrollArea(this)),
      rowsHolder_(new QWidget),
      rowsLayout_(new QVBoxLayout(rowsHolder_)) {
    setObjectName(QStringLiteral("RequestHeadersSection"));
    // As tall as its content: spare space goes to the body and the response,
    // never into the fold line.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    copyAsDart_->setIconGlyph(MaterialIcons::contentCopy, 14);
    copyAsDart_->setGap(4);
    copyAsDart_->setToolTip(QStringLiteral("Copy the request as Dart code for package:http"));
    // As wide as its longer label: "Copied" does not move the button.
    copyAsDart_->setMinimumWidth(copyAsDart_->sizeHint().width());
    copiedTimer_.setSingleShot(true);
    copiedTimer_.setInterval(copiedFeedbackMs);
    connect(&copiedTimer_, &QTimer::timeout, this, [this] {
        copyAsDart_->setText(QStringLiteral("Copy as Dart"));
        copyAsDart_->setIconGlyph(MaterialIcons::contentCopy, 14);
    });

    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(kRowSpacing);
    rowsLayout_->addStretch(1);
    rowsHolder_->setObjectName(QStringLiteral("HeaderRows"));
    rowsHolder_->setAttribute(Qt::WA_TranslucentBackground);
    scroll_->setObjectName(QStringLiteral("HeaderRowsScroll"));
    scroll_->setWidget(rowsHolder_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    // Tab, Shift+Tab or a click on a row half out of view: the row comes in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || !rowsHolder_->isAncestorOf(now)) {
            return;
        }
        for (RequestHeaderRow* row : rows_) {
            if (row->isAncestorOf(now)) {
                revealRow(row);
                return;
            }
        }
    });

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(fold_);
    line->addStretch(1);
    line->addWidget(copyAsDart_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(line);
    column->addWidget(scroll_);

    connect(fold_, &FlatButton::clicked, this, [this] {
        setOpen(!open_);
        if (onOpenChanged_) {
            onOpenChanged_(open_);
        }
    });

    setRows({});
    setOpen(false);
    setDark(true);
}

void RequestHeadersSection::setOnRowsEdited(std::function<void(const RequestHeaders&)> action) {
    onRowsEdited_ = std::move(action);
}

void RequestHeadersSection::setOnOpenChanged(std::function<void(bool)> action) {
    onOpenChanged_ = std::move(action);
}

void RequestHeadersSection::setRows(const RequestHeaders& rows) {
    for (RequestHeaderRow* row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const RequestHeader& header : rows) {
        addRow(header);
    }
    keepTrailingEmptyRow();
}

RequestHeaders RequestHeadersSection::rows() const {
    RequestHeaders out;
    for (const RequestHeaderRow* row : rows_) {
        if (!row->isBlank()) {
            out << row->header();
        }
    }
    return out;
}

void RequestHeadersSection::setOpen(bool open) {
    open_ = open;
    fold_->setIconGlyph(open ? MaterialIcons::expandMore : MaterialIcons::chevronRight, 16);
    scroll_->setVisible(open);
    layout()->setContentsMargins(0, 0, 0, open ? openBottomGap : 0);
    updateRowsHeight();
}

void RequestHeadersSection::setDark(bool dark) {
    const bool changed = dark != dark_ || rowsHolder_->styleSheet().isEmpty();
    dark_ = dark;
    if (!changed) {
        return;  // every build of the editor says so: nothing to polish again
    }
    rowsHolder_->setStyleSheet(RequestHeaderRow::fieldsStyleSheet(dark));
    const QColor muted(dark ? AppColors::grey400 : AppColors::grey700);
    for (FlatButton* button : {fold_, copyAsDart_}) {
        button->setLabelColor(muted);
        button->setIconColor(muted);
    }
    for (RequestHeaderRow* row : rows_) {
        row->setDark(dark);
    }
}

void RequestHeadersSection::showCopied() {
    copyAsDart_->setText(QStringLiteral("Copied"));
    copyAsDart_->setIconGlyph(MaterialIcons::check, 14);
    copiedTimer_.start();
}

RequestHeaderRow* RequestHeadersSection::addRow(const RequestHeader& header) {
    auto* row = new RequestHeaderRow(header, rowsHolder_);
    row->setDark(dark_);
    // Before the stretch that keeps the rows at the top.
    rowsLayout_->insertWidget(static_cast<int>(rows_.size()), row);
    rows_ << row;
    connect(row, &RequestHeaderRow::edited, this, [this, row] { onRowEdited(row); });
    connect(row, &RequestHeaderRow::removeRequested, this, [this, row] { onRemove(row); });
    return row;
}

void RequestHeadersSection::onRowEdited(RequestHeaderRow* row) {
    const bool wasLast = row == rows_.last();
    if (row->isBlank() || wasLast) {
        keepTrailingEmptyRow();
    }
    if (wasLast && !row->isBlank()) {
        // The new empty row comes into view below the one being typed in.
        revealRow(rows_.last());
    }
    updateFoldLabel();
    if (onRowsEdited_) {
        onRowsEdited_(rows());
    }
}

void RequestHeadersSection::revealRow(RequestHeaderRow* row) {
    // Once the list has laid out a row just added and grown to hold it.
    QTimer::singleShot(0, this, [this, row = QPointer<RequestHeaderRow>(row)] {
        if (row) {
            scroll_->ensureWidgetVisible(row, 0, 0);
        }
    });
}

void RequestHeadersSection::onRemove(RequestHeaderRow* row) {
    const qsizetype at = rows_.indexOf(row);
    if (at < 0 || row == rows_.last()) {
        return;
    }
    rows_.removeAt(at);
    rowsLayout_->removeWidget(row);
    row->hide();
    row->deleteLater();
    // The focus goes to the row that took its place, not to the URL field.
    rows_[std::min(at, rows_.size() - 1)]->nameField()->setFocus();
    keepTrailingEmptyRow();
    updateFoldLabel();
    if (onRowsEdited_) {
        onRowsEdited_(rows());
    }
}

void RequestHeadersSection::keepTrailingEmptyRow() {
    if (rows_.isEmpty() || !rows_.last()->isBlank()) {
        addRow(RequestHeader{});
    }
    // A row emptied just before the empty last one becomes the last one.
    while (rows_.size() >= 2 && rows_[rows_.size() - 2]->isBlank() &&
           !rows_.last()->isAncestorOf(focusWidget())) {
        RequestHeaderRow* extra = rows_.takeLast();
        rowsLayout_->removeWidget(extra);
        extra->hide();
        extra->deleteLater();
    }
    for (RequestHeaderRow* row : rows_) {
        row->setRemovable(row != rows_.last());
    }
    updateFoldLabel();
    updateRowsHeight();
}

void RequestHeadersSection::updateFoldLabel() {
    const qsizetype sent = std::count_if(rows_.begin(), rows_.end(), [](RequestHeaderRow* row) {
        const RequestHeader header = row->header();
        return header.enabled && !header.name.trimmed().isEmpty();
    });
    fold_->setText(sent == 0 ? QStringLiteral("Headers")
                             : QStringLiteral("Headers (%1)").arg(sent));
    fold_->updateGeometry();
}

void RequestHeadersSection::setRowsRoom(int height) {
    if (height != rowsRoom_) {
        rowsRoom_ = height;
        updateRowsHeight();
    }
}

int RequestHeadersSection::rowsHeight() const {
    return scroll_->maximumHeight() == QWIDGETSIZE_MAX ? 0 : scroll_->maximumHeight();
}

void RequestHeadersSection::updateRowsHeight() {
    const int fitting = (rowsRoom_ + kRowSpacing) / (RequestHeaderRow::rowHeight + kRowSpacing);
    const int shown = static_cast<int>(
        std::clamp<qsizetype>(std::min<qsizetype>(rows_.size(), fitting), 1, visibleRows));
    scroll_->setFixedHeight(open_ ? shown * RequestHeaderRow::rowHeight + (shown - 1) * kRowSpacing
                                  : 0);
}
