#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

// The pretty-printed text of a compact JSON object (what compactJsonText
// gives), as prettyJsonObjectText() writes it, worked out a row at a time
// from the compact text instead of being held: a 240 MB response prints to
// twice that in UTF-8 and four times in UTF-16, while the compact text is
// held anyway. A row is a line of the pretty text, or a piece of at most
// kRowBytes bytes (and the rest of a character) of a longer one. An object
// nested so deeply that prettyJsonObjectText() gives it back as it came is
// shown so too, in pieces.
//
// Built once (one pass, on any thread), then only read: every kRowsPerMark-th
// row's start is kept, and a row is found from the mark before it.
class PrettyJsonRows {
  public:
    static constexpr int kRowBytes = 256;
    static constexpr int kRowsPerMark = 128;

    // Where a row starts in the compact text, and what is open there.
    struct Cursor {
        qint64 pos = 0;     // the next compact byte
        qint32 depth = 0;   // containers open
        qint32 spaces = 0;  // blanks to write before that byte
        bool inString = false;
        bool escape = false;      // the byte before pos began an escape in a string
        bool closeReady = false;  // the line break before the bracket at pos is written
    };

    struct Row {
        QByteArray utf8;
        bool continues = false;    // the line goes on in the next row
        bool inString = false;     // the row starts inside a string
        bool afterEscape = false;  // ... right after the backslash of an escape
    };

    explicit PrettyJsonRows(QByteArray compact);

    const QByteArray& compact() const { return compact_; }
    qint64 rowCount() const { return rowCount_; }
    // The longest row, in bytes.
    int widestRow() const { return widest_; }
    // The pretty text's length in UTF-8 bytes.
    qint64 textBytes() const { return textBytes_; }

    // Rows first to first + count - 1 (fewer at the end).
    std::vector<Row> rows(qint64 first, int count) const;
    // The text from byte `fromByte` of row `fromRow` to byte `toByte` of row
    // `toRow`, rows joined as the text has them.
    QByteArray textBetween(qint64 fromRow, int fromByte, qint64 toRow, int toByte) const;
    QByteArray text() const;

  private:
    // Reads one row from `cursor` on: its bytes into `out` unless null, its
    // length into `length`. Returns whether its line goes on in the next
    // row; false also for the last row.
    bool readRow(Cursor& cursor, QByteArray* out, int& length) const;
    Cursor cursorAt(qint64 row) const;
    void index();

    QByteArray compact_;
    bool pretty_ = true;  // false: shown as it came
    qint64 rowCount_ = 0;
    int widest_ = 0;
    qint64 textBytes_ = 0;
    std::vector<Cursor> marks_;  // the start of every kRowsPerMark-th row
};
