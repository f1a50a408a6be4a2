#pragma once

#include <functional>

#include "tools/api_playground/editor/request_row_list.h"
#include "tools/api_playground/record/query_param.h"

// The body of the "Params" section: the URL's query as rows. Its summary is
// the number of rows in the query (enabled, with a name or a value).
class RequestParamsSection : public RequestRowList {
    Q_OBJECT

  public:
    explicit RequestParamsSection(QWidget* parent = nullptr);

    // Shows these rows and an empty one after them; calls no action.
    void setRows(const QueryParams& rows);
    // The rows as edited, in order, without blank ones.
    QueryParams rows() const;

    QString summary() const override;

    // Called with rows() after each edit of a row, a removal included.
    void setOnRowsEdited(std::function<void(const QueryParams&)> action);
};
