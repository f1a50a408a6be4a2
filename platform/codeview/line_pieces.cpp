/*
 * Cuts lines longer than kPieceChars into pieces that a QTextDocument can lay out quickly.
 * isBlockBreak and lineEnd find where each line ends, and hasLongLine decides whether any cutting
 * is needed at all. pieceStarts picks the cut points within one line. piecedText uses those cuts
 * to build the text to load, together with the numbers of the blocks that continue a line.
 * markContinuedBlocks must run after that text is in the document, so that those numbers match its
 * blocks.
 */
#include "codeview/line_pieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "codeview/soft_break_map.h"

namespace codeview {

namespace {

// A piece may end after one of these, looked for this far back from its longest.
bool endsItem(QChar c) {
    switch (c.unicode()) {
        case u',':
        case u' ':
        case u'[':
        case u'{':
        case u'(':
            return true;
        default:
            return false;
    }
}
// With kPieceChars at 256, a cut may move back at most 63 characters, so every piece except the
// last holds 193 to 256 characters.
constexpr qsizetype kCutLookBack = kPieceChars / 4;

}  // namespace

bool isBlockBreak(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case QChar::ParagraphSeparator:
        case 0xFDD0:
        case 0xFDD1:
            return true;
        default:
            return false;
    }
}

qsizetype lineEnd(QStringView text, qsizetype from) {
    while (from < text.size() && !isBlockBreak(text[from])) {
        ++from;
    }
    return from;
}

bool hasLongLine(QStringView text) {
    // The test is <=, so a text that ends in a break still has the empty line after it checked;
    // start = end + 1 then passes size() and ends the loop.
    for (qsizetype start = 0; start <= text.size();) {
        const qsizetype end = lineEnd(text, start);
        if (end - start > kPieceChars) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::vector<qsizetype> pieceStarts(QStringView line) {
    std::vector<qsizetype> starts;
    // The loop runs only while more than kPieceChars characters remain, so a line of exactly 256
    // gets no cut. For example, 600 characters with no mark give cuts at 256 and 512.
    for (qsizetype start = 0; line.size() - start > kPieceChars;) {
        qsizetype cut = start + kPieceChars;
        qsizetype at = cut;
        while (at > cut - kCutLookBack && !endsItem(line[at - 1])) {
            --at;
        }
        if (at > cut - kCutLookBack) {
            cut = at;
        } else if (line[cut - 1].isHighSurrogate()) {
            --cut;
        }
        starts.push_back(cut);
        start = cut;
    }
    return starts;
}

PiecedText piecedText(QStringView text, int linesPerBlock) {
    PiecedText pieced;
    // Each cut adds one '\n', and there is at most one cut per kPieceChars characters, which is
    // where the extra reserve comes from.
    pieced.shown.reserve(text.size() + text.size() / kPieceChars + 1);
    int block = 0;
    int linesInBlock = 1;
    qsizetype end = lineEnd(text, 0);
    bool longLine = end > kPieceChars;
    for (qsizetype start = 0; start <= text.size();) {
        const QStringView line = text.sliced(start, end - start);
        qsizetype from = 0;
        if (longLine) {
            for (const qsizetype cut : pieceStarts(line)) {
                pieced.shown.append(line.sliced(from, cut - from));
                pieced.shown.append(u'\n');
                // The '\n' just added begins a new block; its number is recorded as continuing the
                // line before it, and block counts every block begun so far.
                pieced.continuedBlocks.push_back(++block);
                from = cut;
            }
        }
        pieced.shown.append(line.sliced(from));
        // The last line has no break after it, so the loop stops here rather than read text[end].
        if (end == text.size()) {
            break;
        }
        const QChar lineBreak = text[end];
        const qsizetype nextStart = end + 1;
        const qsizetype nextEnd = lineEnd(text, nextStart);
        const bool nextLong = nextEnd - nextStart > kPieceChars;
        // A long line, this one or the next, ends its block.
        if (lineBreak == u'\n' && linesInBlock < linesPerBlock && !longLine && !nextLong) {
            pieced.shown.append(QChar::LineSeparator);
            ++linesInBlock;
        } else {
            pieced.shown.append(lineBreak);
            ++block;
            linesInBlock = 1;
        }
        start = nextStart;
        end = nextEnd;
        longLine = nextLong;
    }
    return pieced;
}

void markContinuedBlocks(QTextDocument& doc, const std::vector<int>& blocks) {
    if (blocks.empty()) {
        return;
    }
    // The undo setting is put back as it was once the marks are in.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);  // the marks are part of the text, not a step to undo
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    // Because blocks arrive in ascending order, a single forward walk over the document reaches
    // every one of them.
    QTextBlock at = doc.begin();
    int number = 0;
    for (const int n : blocks) {
        for (; number < n; ++number) {
            at = at.next();
        }
        cursor.setPosition(at.position());
        cursor.setBlockFormat(SoftBreakMap::withContinuesLine(at.blockFormat(), true));
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

}  // namespace codeview
