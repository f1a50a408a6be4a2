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

// Turns the line breaks of `text` into line separators as said above.
void packLines(QString& text, int linesPerBlock);

// True when the document gives `text` back unchanged: toPlainText() turns
// some characters into others (line and paragraph separators, no-break
// spaces, "\r").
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
