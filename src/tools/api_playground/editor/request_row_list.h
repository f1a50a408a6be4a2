#pragma once

#include <QList>
#include <functional>

#include "tools/api_playground/editor/request_row.h"
#include "tools/api_playground/editor/request_section_body.h"

class QScrollArea;
class QVBoxLayout;

// The editable rows of a request section (headers, params): the last row is
// always an empty one, typing into it adds the next; each other row has a
// mark that removes it. At most visibleRows rows show, fewer when the room
// is short (one at least); the rest scroll, and the row that has the focus
// is always scrolled into view.
class RequestRowList : public RequestSectionBody {
    Q_OBJECT

  public:
    // Rows shown before the list scrolls, when there is room for them.
    static constexpr int visibleRows = 5;

    RequestRowList(RowTips tips, const QString& objectName, QWidget* parent = nullptr);

    // Shows these rows and an empty one after them; calls no action. Row
    // widgets already there show the new texts in place, so that a field
    // being typed in keeps its caret and the focus.
    void setEntries(const RowEntries& entries);
    // The rows as edited, in order, without blank ones.
    RowEntries entries() const;
    QList<RequestRow*> rowWidgets() const { return rows_; }

    // Called after each edit of a row by the user, a removal included.
    void setOnEdited(std::function<void()> action);

    void setRoom(int height) override;
    void setDark(bool dark) override;
    // The height the rows take.
    int rowsHeight() const;

  private:
    RequestRow* addRow(const RowEntry& entry);
    void dropRow(RequestRow* row);
    void onRowEdited(RequestRow* row);
    void onRemove(RequestRow* row);
    // Scrolls `row` into view.
    void revealRow(RequestRow* row);
    // Keeps one empty row at the end and the remove marks on the others.
    void keepTrailingEmptyRow();
    void updateRowsHeight();

    RowTips tips_;
    QScrollArea* scroll_;
    QWidget* rowsHolder_;
    QVBoxLayout* rowsLayout_;
    QList<RequestRow*> rows_;
    std::function<void()> onEdited_;
    bool dark_ = true;
    int room_ = 1 << 20;
};
