/*
 * Adapts PrettyJsonRows, which counts in UTF-8 bytes, to a code view that counts in UTF-16
 * columns. rows() decodes each row and gives the lexer a starting state; textBetween() turns the
 * view's columns back into byte offsets before it asks the rows for the text.
 */
#include "tools/api_playground/editor/pretty_json_row_source.h"

#include "codeview/json_lexer.h"

namespace {

// The UTF-8 length of the first `column` UTF-16 units of `utf8`.
int byteOfColumn(const QByteArray& utf8, int column) {
    // Decodes the whole row, keeps its first `column` units and re-encodes them: for the row "é1",
    // column 1 gives 2 bytes.
    return static_cast<int>(QString::fromUtf8(utf8).left(column).toUtf8().size());
}

}  // namespace

std::vector<codeview::RowSource::Row> PrettyJsonRowSource::rows(qint64 first, int count) const {
    std::vector<Row> out;
    std::vector<PrettyJsonRows::Row> read = rows_->rows(first, count);
    out.reserve(read.size());
    for (const PrettyJsonRows::Row& row : read) {
        out.push_back({QString::fromUtf8(row.utf8), row.continues,
                       row.inString ? codeview::JsonLexer::openStringState(row.afterEscape) : 0});
    }
    return out;
}

QByteArray PrettyJsonRowSource::textBetween(qint64 fromRow, int fromColumn, qint64 toRow,
                                            int toColumn) const {
    const std::vector<PrettyJsonRows::Row> from = rows_->rows(fromRow, 1);
    const std::vector<PrettyJsonRows::Row> to = rows_->rows(toRow, 1);
    // A row past either end gives no text.
    if (from.empty() || to.empty()) {
        return {};
    }
    return rows_->textBetween(fromRow, byteOfColumn(from.front().utf8, fromColumn), toRow,
                              byteOfColumn(to.front().utf8, toColumn));
}
