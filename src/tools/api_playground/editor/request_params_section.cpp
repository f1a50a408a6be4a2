/*
 * Binds the shared row list to query parameters: setRows() and rows() convert between QueryParams
 * and row entries, summary() counts the rows that go into the URL, and setOnRowsEdited() turns the
 * list's plain edit hook into a typed callback.
 */
#include "tools/api_playground/editor/request_params_section.h"

#include <algorithm>

RequestParamsSection::RequestParamsSection(QWidget* parent)
    : RequestRowList(RowTips{QStringLiteral("Put this parameter in the URL"),
                             QStringLiteral("Remove this parameter")},
                     QStringLiteral("ParamRows"), parent) {}

void RequestParamsSection::setRows(const QueryParams& rows) {
    setEntries(rowEntriesOf(rows));
}

QueryParams RequestParamsSection::rows() const {
    return rowsOf<QueryParam>(entries());
}

QString RequestParamsSection::summary() const {
    const RowEntries all = entries();
    // entries() already leaves out blank rows, so a=1 on, b off and the empty last row count 1.
    const qsizetype inUrl =
        std::count_if(all.begin(), all.end(), [](const RowEntry& row) { return row.enabled; });
    // Zero gives an empty summary, so the fold button shows the title alone.
    return inUrl == 0 ? QString() : QString::number(inUrl);
}

void RequestParamsSection::setOnRowsEdited(std::function<void(const QueryParams&)> action) {
    setOnEdited([this, action = std::move(action)] {
        if (action) {
            action(rows());
        }
    });
}
