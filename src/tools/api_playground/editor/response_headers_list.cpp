#include "tools/api_playground/editor/response_headers_list.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QStringDecoder>
#include <QToolTip>
#include <algorithm>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"

namespace {

// Header bytes are mostly ASCII; UTF-8 where a server sends more, and
// Latin-1 (which every byte decodes to) when the bytes are no UTF-8.
QString headerText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The cell padding of the style sheet, left and right.
constexpr int kCellPadding = 6;

}  // namespace

ResponseHeadersList::ResponseHeadersList(QWidget* parent) : QTableWidget(0, 2, parent) {
    setObjectName(QStringLiteral("ResponseHeaders"));
    setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    verticalHeader()->hide();
    // The name column is sized here (fitNameColumn), not by the header, so
    // that a long name cannot push the values out of sight.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setFont(AppFonts::code(12));
    horizontalHeader()->setFont(AppFonts::text(12, QFont::Medium));
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Whole rows: scrolled a row at a time, and no horizontal bar taking
    // part of the last one.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (parent != nullptr) {
        parent->installEventFilter(this);  // its height bounds ours
    }
    setDark(true);
}

void ResponseHeadersList::setHeaders(const QList<QPair<QByteArray, QByteArray>>& headers) {
    clearContents();
    setRowCount(static_cast<int>(headers.size()));
    for (int row = 0; row < rowCount(); ++row) {
        setItem(row, 0, new QTableWidgetItem(headerText(headers[row].first)));
        setItem(row, 1, new QTableWidgetItem(headerText(headers[row].second)));
    }
    clearCurrentCell();
    fitNameColumn();
    updateGeometry();
}

int ResponseHeadersList::rowPixels() const {
    return verticalHeader()->defaultSectionSize();
}

int ResponseHeadersList::heightFor(int rows) const {
    const QHeaderView* names = horizontalHeader();
    // As QTableView places its header above the rows.
    const int header = std::max(names->minimumHeight(), names->sizeHint().height());
    return 2 * frameWidth() + header + rows * rowPixels();
}

int ResponseHeadersList::rowsShown() const {
    int rows = std::min(rowCount(), kMostRowsShown);
    if (parentWidget() != nullptr) {
        const int room = parentWidget()->height() / 2;
        while (rows > 1 && heightFor(rows) > room) {
            --rows;
        }
    }
    return rows;
}

QSize ResponseHeadersList::sizeHint() const {
    return {QTableWidget::sizeHint().width(), heightFor(rowsShown())};
}

void ResponseHeadersList::fitNameColumn() {
    // As wide as the longest name or the column's title, up to half the list.
    const int wanted = std::max(sizeHintForColumn(0), horizontalHeader()->sectionSizeHint(0));
    setColumnWidth(0, std::min(wanted, std::max(viewport()->width() / 2, 1)));
}

QString ResponseHeadersList::toolTipOf(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const int room = visualRect(index).width() - 2 * kCellPadding;
    if (fontMetrics().horizontalAdvance(text) <= room) {
        return {};
    }
    // Plain tooltips do not wrap: the lines are broken here.
    QStringList lines;
    for (qsizetype from = 0; from < text.size(); from += kToolTipLineChars) {
        lines << text.mid(from, kToolTipLineChars);
    }
    return lines.join(u'\n');
}

bool ResponseHeadersList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipOf(indexAt(help->pos()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport(),
                               visualRect(indexAt(help->pos())));
        }
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

bool ResponseHeadersList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        updateGeometry();
    }
    return QTableWidget::eventFilter(watched, event);
}

void ResponseHeadersList::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fitNameColumn();
}

void ResponseHeadersList::showEvent(QShowEvent* event) {
    QTableWidget::showEvent(event);
    clearCurrentCell();
}

void ResponseHeadersList::focusInEvent(QFocusEvent* event) {
    const bool hadCurrent = currentIndex().isValid();
    // Focus from the keyboard makes the first cell current; a click makes
    // the clicked one current after this.
    QTableWidget::focusInEvent(event);
    if (!hadCurrent) {
        clearCurrentCell();
    }
}

void ResponseHeadersList::clearCurrentCell() {
    clearSelection();
    selectionModel()->clearCurrentIndex();
}

void ResponseHeadersList::setDark(bool dark) {
    const QString text = QColor(dark ? AppColors::grey200 : AppColors::grey800).name();
    const QString muted = QColor(dark ? AppColors::grey500 : AppColors::grey600).name();
    const QString page = QColor(dark ? AppColors::grey900 : AppColors::white).name();
    setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: %2; border: 1px solid "
                                 "#2196F3; selection-background-color: #2196F3;"
                                 " selection-color: #FFFFFF; }"
                                 "QHeaderView::section { background: %1; color: %3; border: none;"
                                 " border-bottom: 1px solid %3; padding: 2px 6px; }"
                                 "QTableWidget::item { padding: 0px 6px; }")
                      .arg(page, text, muted));
}

QStringList ResponseHeadersList::rowTexts() const {
    QStringList rows;
    for (int row = 0; row < rowCount(); ++row) {
        rows << item(row, 0)->text() + QStringLiteral(": ") + item(row, 1)->text();
    }
    return rows;
}
