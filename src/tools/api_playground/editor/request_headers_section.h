#pragma once

#include <functional>

#include "tools/api_playground/editor/request_row_list.h"
#include "tools/api_playground/record/request_header.h"

// The body of the "Headers" section: the header rows. Its summary is the
// number of rows that go out (enabled, with a name).
class RequestHeadersSection : public RequestRowList {
    Q_OBJECT

  public:
    explicit RequestHeadersSection(QWidget* parent = nullptr);

    // Shows these rows and an empty one after them; calls no action.
    void setRows(const RequestHeaders& rows);
    // The rows as edited, in order, without blank ones.
    RequestHeaders rows() const;

    QString summary() const override;

    // Called with rows() after each edit of a row, a removal included.
    void setOnRowsEdited(std::function<void(const RequestHeaders&)> action);
};
