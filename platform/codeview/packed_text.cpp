/*
 * Packs a read-only text into fewer document blocks and gives the layout each block's line count
 * ahead of time. packLines turns line breaks into line separators. readBackChar and readsBackAsIs
 * tell whether the document would return the text unchanged. countBlockLines and
 * setPackedLineCounts supply the line count of each block before layout.
 */
#include "codeview/packed_text.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace codeview {

qsizetype afterLines(const QString& text, qsizetype from, int lines) {
    for (int i = 0; i < lines; ++i) {
        from = text.indexOf(u'\n', from + (i == 0 ? 0 : 1));
        if (from < 0) {
            return text.size();
        }
    }
    return from;
}

void packLines(QString& text, int linesPerBlock) {
    int line = 0;
    QChar* c = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // linesPerBlock must be above 0 for the modulo. With 3, the 1st and 2nd breaks become
        // separators and the 3rd stays, giving blocks of three lines.
        if (c[i] == u'\n' && ++line % linesPerBlock != 0) {
            c[i] = QChar::LineSeparator;
        }
    }
}

QChar readBackChar(QChar c) {
    switch (c.unicode()) {
        case u'\r':
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0:  // the start and end of a frame
        case 0xFDD1:
            return u'\n';
        case QChar::Nbsp:
            return u' ';
        default:
            return c;
    }
}

bool readsBackAsIs(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return readBackChar(c) == c; });
}

namespace {

int linesIn(const QTextBlock& block) {
    return static_cast<int>(block.text().count(QChar::LineSeparator)) + 1;
}

}  // namespace

std::vector<int> countBlockLines(const QTextDocument& doc) {
    std::vector<int> lines;
    lines.reserve(static_cast<size_t>(doc.blockCount()));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        lines.push_back(linesIn(block));
    }
    return lines;
}

void setPackedLineCounts(QTextDocument& doc, const std::vector<int>& blockLines,
                         int linesPerBlock) {
    size_t number = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++number) {
        // Counts from blockLines are used while there are any. Past them, a block that has a
        // successor is taken to be full.
        if (number < blockLines.size()) {
            block.setLineCount(blockLines[number]);
        } else {
            // Only the last block is short; copying its text out is cheap.
            block.setLineCount(block.next().isValid() ? linesPerBlock : linesIn(block));
        }
    }
}

}  // namespace codeview
