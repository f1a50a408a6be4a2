#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tools/api_playground/record/request_header.h"

class FlatButton;
class QScrollArea;
class QVBoxLayout;
class RequestHeaderRow;

// The "Headers" section under the request row: a slim fold line (as high as
// the gap it stands in, so that the folded screen keeps its layout) with the
// "Copy as Dart" button at its right end, and, when open, the header rows.
// The last row is always an empty one; typing into it adds the next. The
// row that has the focus is always scrolled into view.
class RequestHeadersSection : public QWidget {
    Q_OBJECT

  public:
    static constexpr int foldLineHeight = 20;
    // Below the open rows, before the next heading.
    static constexpr int openBottomGap = 12;
    // Rows shown before the list scrolls, when there is room for them.
    static constexpr int visibleRows = 5;
    // How long the copy button reads "Copied" after a copy.
    static constexpr int copiedFeedbackMs = 1500;

    explicit RequestHeadersSection(QWidget* parent = nullptr);

    // Shows these rows and an empty one after them; calls no action.
    void setRows(const RequestHeaders& rows);
    // The rows as edited, in order, without blank ones.
    RequestHeaders rows() const;

    void setOpen(bool open);
    bool isOpen() const { return open_; }
    // The height the open rows may take; fewer rows show (one at least) and
    // the rest scroll, so that the screen below keeps its room.
    void setRowsRoom(int height);
    // The height the rows take now: 0 while folded.
    int rowsHeight() const;
    void setDark(bool dark);
    // The copy button reads "Copied", with a check mark, for
    // copiedFeedbackMs (again from the start on another copy), then "Copy as Dart".
    void showCopied();
    bool showsCopied() const { return copiedTimer_.isActive(); }

    // Called with rows() after each edit of a row, a removal included.
    void setOnRowsEdited(std::function<void(const RequestHeaders&)> action);
    // Called with the new state when the fold line is pressed.
    void setOnOpenChanged(std::function<void(bool)> action);

    FlatButton* foldButton() const { return fold_; }
    FlatButton* copyAsDartButton() const { return copyAsDart_; }
    QList<RequestHeaderRow*> rowWidgets() const { return rows_; }

  private:
    RequestHeaderRow* addRow(const RequestHeader& header);
    void onRowEdited(RequestHeaderRow* row);
    void onRemove(RequestHeaderRow* row);
    // Scrolls `row` into view.
    void revealRow(RequestHeaderRow* row);
    // Keeps one empty row at the end and the remove marks on the others.
    void keepTrailingEmptyRow();
    void updateFoldLabel();
    void updateRowsHeight();

    FlatButton* fold_;
    FlatButton* copyAsDart_;
    QTimer copiedTimer_;
    QScrollArea* scroll_;
    QWidget* rowsHolder_;
    QVBoxLayout* rowsLayout_;
    QList<RequestHeaderRow*> rows_;
    std::function<void(const RequestHeaders&)> onRowsEdited_;
    std::function<void(bool)> onOpenChanged_;
    bool open_ = false;
    bool dark_ = true;
    int rowsRoom_ = 1 << 20;
};
