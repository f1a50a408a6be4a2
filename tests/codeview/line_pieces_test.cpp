#include "codeview/line_pieces.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

namespace {

using codeview::kPieceChars;

struct PiecesCase {
    const char* name;
    QString text;
    int linesPerBlock;
};

QString lines(int count, qsizetype width) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        out << QString(width, QChar(u'a' + i % 26));
    }
    return out.join(u'\n');
}

// The blocks of the laid-out text: split at its block breaks, with the
// break that ended each block.
struct Block {
    QString text;
    QChar endedBy;  // 0 for the last block
};

std::vector<Block> blocksOf(const QString& shown) {
    std::vector<Block> blocks;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || codeview::isBlockBreak(shown[i])) {
            blocks.push_back(
                {shown.sliced(start, i - start), i < shown.size() ? shown[i] : QChar()});
            start = i + 1;
        }
    }
    return blocks;
}

// The text read back as a reader sees it: soft breaks gone, line separators
// the line breaks they stand for.
QString readBack(const codeview::PiecedText& pieced) {
    const std::vector<Block> blocks = blocksOf(pieced.shown);
    QString text;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        QString block = blocks[n].text;
        text += block.replace(QChar::LineSeparator, u'\n');
        const bool nextContinues = std::binary_search(pieced.continuedBlocks.begin(),
                                                      pieced.continuedBlocks.end(), int(n + 1));
        if (!blocks[n].endedBy.isNull() && !nextContinues) {
            text += blocks[n].endedBy;
        }
    }
    return text;
}

const PiecesCase kCases[] = {
    {"short lines, not packed", lines(10, 20), 0},
    {"short lines, packed", lines(300, 20), 64},
    {"one long line", QString(1000, u'x'), 64},
    {"long line first", QString(600, u'x') + u'\n' + lines(200, 10), 64},
    {"long line last", lines(200, 10) + u'\n' + QString(600, u'x'), 64},
    {"long lines in a row", lines(3, 700) + u'\n' + lines(100, 5), 64},
    {"long line between packed lines",
     lines(70, 5) + u'\n' + QString(999, u'x') + u'\n' + lines(70, 5), 64},
    {"a line of exactly a piece", QString(kPieceChars, u'x') + u'\n' + lines(5, 5), 64},
    {"other breaks are kept", lines(5, 400).replace(u'\n', u'\r') + u'\n' + lines(5, 5), 64},
    {"empty", QString(), 64},
};

// Checked against what the pieces are for: the text reads back whole, no
// line laid out is longer than a piece, no block holds more lines than
// asked, and only long lines are cut.
TEST(LinePiecesTest, PiecedTextsReadBackWholeWithShortLines) {
    for (const PiecesCase& c : kCases) {
        const codeview::PiecedText pieced = codeview::piecedText(c.text, c.linesPerBlock);
        EXPECT_EQ(readBack(pieced), c.text) << c.name;
        const int maxLines = std::max(c.linesPerBlock, 1);
        for (const Block& block : blocksOf(pieced.shown)) {
            const QStringList blockLines = block.text.split(QChar::LineSeparator);
            EXPECT_LE(blockLines.size(), maxLines) << c.name;
            for (const QString& line : blockLines) {
                EXPECT_LE(line.size(), kPieceChars) << c.name;
            }
        }
        EXPECT_EQ(pieced.continuedBlocks.empty(), !codeview::hasLongLine(c.text)) << c.name;
        EXPECT_TRUE(std::is_sorted(pieced.continuedBlocks.begin(), pieced.continuedBlocks.end()))
            << c.name;
    }
}

}  // namespace
