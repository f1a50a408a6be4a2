/*
 * Shows the headers through the generic RequestRowList. setRows() and rows() convert between
 * RequestHeaders and row entries, and setOnRowsEdited() wraps the caller's action so that it
 * receives the converted rows.
 */
#include "tools/api_playground/editor/request_headers_section.h"

#include <algorithm>

RequestHeadersSection::RequestHeadersSection(QWidget* parent)
    : RequestRowList(
          RowTips{QStringLiteral("Send this header"), QStringLiteral("Remove this header")},
          QStringLiteral("HeaderRows"), parent) {}

void RequestHeadersSection::setRows(const RequestHeaders& rows) {
    setEntries(rowEntriesOf(rows));
}

RequestHeaders RequestHeadersSection::rows() const {
    return rowsOf<RequestHeader>(entries());
}

QString RequestHeadersSection::summary() const {
    const RowEntries all = entries();
    // Counts the rows that are on and have a name other than spaces: on "Accept", off "X" and on "
    // " give "1"; no such row gives an empty string.
    const qsizetype sent = std::count_if(all.begin(), all.end(), [](const RowEntry& row) {
        return row.enabled && !row.name.trimmed().isEmpty();
    });
    return sent == 0 ? QString() : QString::number(sent);
}

void RequestHeadersSection::setOnRowsEdited(std::function<void(const RequestHeaders&)> action) {
    // The rows are converted anew on each edit; with a null action the wrapper does nothing.
    setOnEdited([this, action = std::move(action)] {
        if (action) {
            action(rows());
        }
    });
}
