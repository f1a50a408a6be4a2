#include "codeview/row_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "codeview/code_style.h"
#include "codeview/json_lexer.h"

namespace {

using codeview::RowSource;
using codeview::RowView;

// A text held whole, cut into rows of at most `width` characters; a row
// that starts inside a string says so.
class TextRows final : public RowSource {
  public:
    TextRows(const QString& text, int width) {
        for (const QString& line : text.split(u'\n')) {
            qsizetype from = 0;
            bool inString = false;
            bool escape = false;
            do {
                const QString piece = line.mid(from, width);
                from += piece.size();
                rows_.push_back({piece, from < line.size(),
                                 inString ? codeview::JsonLexer::openStringState(escape) : 0});
                for (const QChar c : piece) {
                    if (escape) {
                        escape = false;
                    } else if (inString && c == u'\\') {
                        escape = true;
                    } else if (c == u'"') {
                        inString = !inString;
                    }
                }
            } while (from < line.size());
        }
    }

    qint64 rowCount() const override { return static_cast<qint64>(rows_.size()); }
    int widestRow() const override {
        int widest = 0;
        for (const Row& row : rows_) {
            widest = std::max(widest, static_cast<int>(row.text.size()));
        }
        return widest;
    }
    std::vector<Row> rows(qint64 first, int count) const override {
        std::vector<Row> out;
        for (qint64 i = first; i < first + count && i < rowCount(); ++i) {
            out.push_back(rows_[static_cast<size_t>(i)]);
        }
        return out;
    }
    QByteArray textBetween(qint64 fromRow, int fromColumn, qint64 toRow,
                           int toColumn) const override {
        QString text;
        for (qint64 i = fromRow; i <= toRow; ++i) {
            const Row& row = rows_[static_cast<size_t>(i)];
            const int from = i == fromRow ? fromColumn : 0;
            const int to = i == toRow ? toColumn : static_cast<int>(row.text.size());
            text += row.text.mid(from, to - from);
            if (i != toRow && !row.continues) {
                text += u'\n';
            }
        }
        return text.toUtf8();
    }

  private:
    std::vector<Row> rows_;
};

// Lines of their number, long enough to be cut at a width of 8.
QString numberedText(int lines) {
    QString text;
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("line-%1-é😀-end\n").arg(i);
    }
    return text + QStringLiteral("last");
}

class RowViewTest : public testing::Test {
  protected:
    void SetUp() override {
        view.resize(400, 200);
        view.setSource(std::make_shared<TextRows>(text, 8));
        view.show();
        QCoreApplication::processEvents();
    }

    QString text = numberedText(200);
    RowView view{codeview::Grammar::Json};
};

TEST_F(RowViewTest, SelectAllAndCopyGiveTheWholeText) {
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.selectedText(), text);
    EXPECT_EQ(view.text(), text);
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
}

// A drag from one place to another selects the text between them, pieces
// of a line joined without a break, lines with one; also when the drag
// scrolled the view.
TEST_F(RowViewTest, ADragSelectsTheTextBetween) {
    const QPoint start = QPoint(0, 2);  // the first row, before its first character
    const RowView::Place from = view.placeAt(start);
    EXPECT_EQ(from, (RowView::Place{0, 0}));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
    const int rowsDown = 5;
    QMouseEvent move(QEvent::MouseMove, QPointF(200, view.viewport()->height() / 2.0),
                     view.viewport()->mapToGlobal(QPointF(200, view.viewport()->height() / 2.0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &move);
    const RowView::Place to = view.placeAt(QPoint(200, view.viewport()->height() / 2));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {},
                        QPoint(200, view.viewport()->height() / 2));
    ASSERT_GE(to.row, rowsDown - 1);
    const TextRows rows(text, 8);
    EXPECT_EQ(view.selectedText(), QString::fromUtf8(rows.textBetween(0, 0, to.row, to.column)));
    // A whole line and a part of the next: joined as the text has them.
    EXPECT_TRUE(view.selectedText().startsWith(QStringLiteral("line-0-é😀-end\nline-1")));

    // Dragging below the view scrolls it and selects on.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
    for (int i = 0; i < 10; ++i) {
        const QPointF below(50, view.viewport()->height() + 10);
        QMouseEvent further(QEvent::MouseMove, below, view.viewport()->mapToGlobal(below),
                            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &further);
    }
    EXPECT_EQ(view.firstRow(), 10);
    EXPECT_GT(view.selectedText().count(u'\n'), 10);
}

TEST_F(RowViewTest, ADoubleClickSelectsAWordAndShiftExtends) {
    view.scrollToRow(6);  // "line-3-é", "😀-end"
    QCoreApplication::processEvents();
    const QRect first = view.viewport()->rect();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(3, 2));
    EXPECT_EQ(view.selectedText(), QStringLiteral("line"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(first.width() - 1, first.height() - 1));
    EXPECT_TRUE(view.selectedText().startsWith(QStringLiteral("line-3-é😀-end\nline-4")));
}

TEST_F(RowViewTest, KeysScrollByRowsAndPages) {
    QScrollBar* bar = view.verticalScrollBar();
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 1);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 1 + bar->pageStep());
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The last rows fill the view's foot.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), view.source()->rowCount());
}

bool hasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

// Rows are coloured as the JSON lexer sorts them, also the piece of a
// string that goes on from the row before.
TEST(RowViewColourTest, RowsAreColouredByTheStyle) {
    const codeview::CodeStyle& style = codeview::darkCodeStyle();
    struct Case {
        const char* name;
        QString text;
        const char* tokenClass;
    };
    const Case cases[] = {
        {"member name", QStringLiteral("{\n  \"key\": 1\n}"), "attr"},
        {"number", QStringLiteral("{\n  \"k\": 12345\n}"), "number"},
        {"string continued", QStringLiteral("{\n  \"k\": \"aaaaaaaaaaaaaaaaaaaa\"\n}"), "string"},
    };
    for (const Case& c : cases) {
        const codeview::TextStyle* entry = style.find(c.tokenClass);
        ASSERT_TRUE(entry && entry->color) << c.name;
        RowView view(codeview::Grammar::Json);
        view.setCodeStyle(style);
        // Rows of 8: the string's second piece starts inside it; scrolled
        // to, in a view two rows high, the piece that opens it is off screen.
        const bool continued = QByteArray(c.name) == "string continued";
        view.resize(300, continued ? 30 : 100);
        view.setSource(std::make_shared<TextRows>(c.text, 8));
        view.show();
        QCoreApplication::processEvents();
        if (continued) {
            view.scrollToRow(2);
            ASSERT_EQ(view.firstRow(), 2);
        }
        EXPECT_TRUE(hasColour(view.grab().toImage(), *entry->color)) << c.name;
        EXPECT_TRUE(hasColour(view.grab().toImage(), style.background().rgb())) << c.name;
    }
}

}  // namespace
