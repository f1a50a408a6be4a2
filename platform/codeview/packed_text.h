#pragma once

#include <QString>
#include <vector>

class QTextDocument;

namespace codeview {

// How a long read-only text shares document blocks: every line break but
// each `linesPerBlock`-th becomes a line separator, so that the document
// makes a block of that many lines, laid out and copied as separate lines.
// A QTextDocument pays per block, and a megabyte of JSON is a hundred
// thousand lines.

// Where the `lines`-th line break from `from` on stands, or the text's end
// when there are fewer: where a slice of a long text that goes into a
// document a part at a time ends.
qsizetype afterLines(const QString& text, qsizetype from, int lines);

// Turns the line breaks of `text` into line separators as said above.
void packLines(QString& text, int linesPerBlock);

// A character of a text as the document gives it back: toPlainText() turns
// line and paragraph separators (and a lone "\r", which makes a line) into
// line breaks and no-break spaces into blanks.
QChar readBackChar(QChar c);

// True when the document gives `text` back unchanged: no character of it
// reads back as another.
bool readsBackAsIs(const QString& text);

// The number of lines in each block of `doc`, counted from its text.
// Needed only for a text that does not read back as is: its own separators
// make lines and blocks of their own.
std::vector<int> countBlockLines(const QTextDocument& doc);

// Sets the line count of each block of a packed document: `blockLines` when
// given, else every block but the last holds `linesPerBlock` lines, as
// packLines() leaves a text that reads back as is. The plain-text layout
// takes a block for one line until it lays it out, and only then says the
// size changed; a scroll bar needs every line at once.
void setPackedLineCounts(QTextDocument& doc, const std::vector<int>& blockLines, int linesPerBlock);

}  // namespace codeview
