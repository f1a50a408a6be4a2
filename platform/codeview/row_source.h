#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace codeview {

// A read-only text too large to hold as a QString (or as a document's
// blocks), given a row at a time: a line, or a piece of a long one that the
// next row goes on with. Whoever gives it keeps it in a compact form.
class RowSource {
  public:
    struct Row {
        QString text;
        bool continues = false;  // the line goes on in the next row
        int lexState = 0;        // the lexer's state at the row's start
    };

    virtual ~RowSource() = default;

    // At least 1: an empty text is one empty row.
    virtual qint64 rowCount() const = 0;
    // The longest row, in characters.
    virtual int widestRow() const = 0;
    // Rows first to first + count - 1 (fewer at the end).
    virtual std::vector<Row> rows(qint64 first, int count) const = 0;
    // The text from column `fromColumn` of row `fromRow` to column
    // `toColumn` of row `toRow` (columns in UTF-16 units of the row's text),
    // rows joined as the text has them; UTF-8.
    virtual QByteArray textBetween(qint64 fromRow, int fromColumn, qint64 toRow,
                                   int toColumn) const = 0;
};

}  // namespace codeview
