#include "tools/api_playground/editor/response_headers_list.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStringDecoder>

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

}  // namespace

ResponseHeadersList::ResponseHeadersList(QWidget* parent) : QTableWidget(0, 2, parent) {
    setObjectName(QStringLiteral("ResponseHeaders"));
    setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setShowGrid(false);
    setFont(AppFonts::code(12));
    horizontalHeader()->setFont(AppFonts::text(12, QFont::Medium));
    verticalHeader()->setDefaultSectionSize(20);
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
