#pragma once

#include <memory>

#include "codeview/row_source.h"
#include "tools/api_playground/http/pretty_json_rows.h"

// A response's pretty-printed rows (PrettyJsonRows) as a code view shows
// them: UTF-16 rows with the JSON lexer's state at each one's start.
class PrettyJsonRowSource final : public codeview::RowSource {
  public:
    explicit PrettyJsonRowSource(std::shared_ptr<const PrettyJsonRows> rows)
        : rows_(std::move(rows)) {}

    const std::shared_ptr<const PrettyJsonRows>& prettyRows() const { return rows_; }

    qint64 rowCount() const override { return rows_->rowCount(); }
    int widestRow() const override { return rows_->widestRow(); }
    std::vector<Row> rows(qint64 first, int count) const override;
    QByteArray textBetween(qint64 fromRow, int fromColumn, qint64 toRow,
                           int toColumn) const override;

  private:
    std::shared_ptr<const PrettyJsonRows> rows_;
};
