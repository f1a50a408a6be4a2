#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "codeview/code_highlighter.h"
#include "codeview/code_view.h"
#include "codeview/lexer.h"
#include "codeview/line_pieces.h"
#include "format_probe.h"
#include "view_test_support.h"

namespace {

using codeview::CodeView;
using codeview::Grammar;

TEST(CodeViewTest, EditableReportsUserEditsButNotSetText) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    std::vector<QString> reported;
    view.setOnChanged([&](const QString& text) { reported.push_back(text); });
    view.setText(QStringLiteral("{}"));
    EXPECT_TRUE(reported.empty());

    view.show();
    view.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(view.editor(), QStringLiteral("ab"));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported.back(), QStringLiteral("{}ab"));
    EXPECT_EQ(view.text(), QStringLiteral("{}ab"));
}

TEST(CodeViewTest, SameTextKeepsCaretAndSelectionNewTextDropsThem) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    view.setText(QStringLiteral("{\"a\": 1}"));
    QTextCursor cursor = view.editor()->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    view.editor()->setTextCursor(cursor);

    view.setText(QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(view.editor()->textCursor().anchor(), 2);
    EXPECT_EQ(view.editor()->textCursor().position(), 4);

    view.setText(QStringLiteral("{\"b\": 2}"));
    EXPECT_FALSE(view.editor()->textCursor().hasSelection());
}

TEST(CodeViewTest, SettingTextDoesNotTakeTheFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* view = new CodeView(Grammar::Dart, &window);
    layout->addWidget(field);
    layout->addWidget(view);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());

    view->setText(QStringLiteral("class A {}"));
    view->setText(bigJson(20000));
    ASSERT_TRUE(settle(*view));
    view->setCodeStyle(codeview::darkCodeStyle());
    ASSERT_TRUE(settle(*view));
    EXPECT_TRUE(field->hasFocus());
}

TEST(CodeViewTest, ReadOnlyIgnoresTypingButSelectsAndCopies) {
    CodeView view(Grammar::Dart);
    view.setText(QStringLiteral("class A {}"));
    view.show();
    view.editor()->setFocus();
    QTest::keyClicks(view.editor(), QStringLiteral("zz"));
    QTest::keyClick(view.editor(), Qt::Key_Backspace);
    EXPECT_EQ(view.editor()->toPlainText(), QStringLiteral("class A {}"));

    QApplication::clipboard()->clear();
    QTest::keyClick(view.editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("class A {}"));

    std::unique_ptr<QMenu> menu(view.editor()->createStandardContextMenu());
    QStringList enabled;
    for (QAction* a : menu->actions()) {
        if (a->isEnabled() && !a->isSeparator()) {
            enabled << a->text().remove(u'&').section(u'\t', 0, 0);
        }
    }
    EXPECT_TRUE(enabled.contains(QStringLiteral("Copy"))) << enabled.join(u',').toStdString();
    EXPECT_TRUE(enabled.contains(QStringLiteral("Select All")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("Paste")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("Cut")));
}

TEST(CodeViewTest, FontIsTwelvePixelMonospace) {
    CodeView view(Grammar::Json);
    const QFontInfo info(view.editor()->font());
    EXPECT_EQ(info.pixelSize(), 12);
    EXPECT_TRUE(info.fixedPitch());
    if (QFontDatabase::families().contains(QStringLiteral("JetBrains Mono"))) {
        EXPECT_EQ(info.family(), QStringLiteral("JetBrains Mono"));
    }
}

struct BackgroundCase {
    const char* name;
    const codeview::CodeStyle& (*style)();
    QRgb background;
};

class CodeViewBackgroundTest : public testing::TestWithParam<BackgroundCase> {};

TEST_P(CodeViewBackgroundTest, BackgroundAndBorderAsStyled) {
    CodeView view(Grammar::Json);
    view.setBorder(QColor(0xFF2196F3), 1);
    view.setCodeStyle(GetParam().style());
    view.setText(QStringLiteral("{\"a\": 1}"));
    view.resize(200, 120);
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), 0xFF2196F3u);
    EXPECT_EQ(image.pixel(199, 60), 0xFF2196F3u);
    EXPECT_EQ(image.pixel(150, 100), GetParam().background);  // blank area inside
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CodeViewBackgroundTest,
    testing::Values(BackgroundCase{"Light", &codeview::lightCodeStyle, 0xFFFEFEFE},
                    BackgroundCase{"Dark", &codeview::darkCodeStyle, 0xFF1E1E1E},
                    BackgroundCase{"PlaygroundDark", &codeview::playgroundDarkCodeStyle,
                                   0xFF20201D}),
    [](const testing::TestParamInfo<BackgroundCase>& info) {
        return std::string(info.param.name);
    });

TEST(CodeViewTest, LargeTextGoesInOnTheNextTurnAndEndsComplete) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    int reported = 0;
    view.setOnChanged([&](const QString&) { ++reported; });
    view.resize(400, 300);
    view.show();
    const QString text = bigJson(60000);  // about 3.5 MB

    view.setText(text);
    EXPECT_TRUE(view.isBusy());
    EXPECT_EQ(view.text(), text);
    EXPECT_LT(view.editor()->document()->characterCount(), text.size());
    EXPECT_TRUE(view.editor()->isReadOnly());  // no edits into a text about to be replaced

    ASSERT_TRUE(settle(view));
    EXPECT_EQ(view.editor()->toPlainText(), text);
    EXPECT_FALSE(view.editor()->isReadOnly());
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(colourOf(*view.editor()->document(), QStringLiteral("\"item 0\"")), 0xFF008000u);
    scrollToEnd(view);
    EXPECT_EQ(colourOf(*view.editor()->document(), QStringLiteral("987654321")), 0xFFAA5D00u);
}

// A long editable text goes in a slice a turn: between slices the event
// loop runs other work, the view takes no typing, and at the end it holds
// the whole text a line per block, editable, with no undo step that could
// take the text away again.
TEST(CodeViewTest, LongEditableTextGoesInBySlicesWhileTheLoopRuns) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    int reported = 0;
    view.setOnChanged([&](const QString&) { ++reported; });
    QSignalSpy settled(&view, &CodeView::settled);
    view.resize(400, 300);
    view.show();
    // Short enough in characters to start at once, long enough in lines for slices.
    const QString text = numberedLines(3 * CodeView::kLinesPerSlice + 7, QStringLiteral("1"));
    ASSERT_LT(text.size(), CodeView::kDeferFromChars);
    QTextDocument& doc = *view.editor()->document();

    view.setText(text);
    EXPECT_TRUE(view.isBusy());
    EXPECT_EQ(doc.blockCount(), CodeView::kFirstSliceLines);
    EXPECT_EQ(view.text(), text);
    EXPECT_TRUE(view.editor()->isReadOnly());
    // Another piece of work on the same loop, noting how far the text was in.
    std::vector<int> blocksSeenWhileBusy;
    QTimer other;
    other.setInterval(0);
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (view.isBusy()) {
            blocksSeenWhileBusy.push_back(doc.blockCount());
        }
    });
    other.start();
    view.editor()->setFocus();
    QTest::keyClicks(view.editor(), QStringLiteral("xy"));

    ASSERT_TRUE(settle(view));
    other.stop();
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    EXPECT_TRUE(std::any_of(blocksSeenWhileBusy.begin(), blocksSeenWhileBusy.end(),
                            [&](int n) { return n > CodeView::kFirstSliceLines && n < lines; }));
    EXPECT_EQ(doc.toPlainText(), text);
    EXPECT_EQ(view.text(), text);
    EXPECT_EQ(doc.blockCount(), lines);
    EXPECT_EQ(settled.count(), 1);
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(colourOf(doc, QStringLiteral("10")), 0xFFAA5D00u);
    scrollToEnd(view);
    const QString lastLine = u'1' + QString::number(3 * CodeView::kLinesPerSlice + 6);
    EXPECT_EQ(colourOf(doc, lastLine), 0xFFAA5D00u);

    view.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(view.editor(), QStringLiteral("2"));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(view.text(), text + u'2');
    EXPECT_TRUE(doc.isUndoAvailable());
}

TEST(CodeViewTest, NewTextWhileSlicesGoInReplacesThem) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    const QString first = numberedLines(3 * CodeView::kLinesPerSlice, QStringLiteral("1"));
    const QString second = numberedLines(2 * CodeView::kLinesPerSlice + 1, QStringLiteral("2"));
    for (const QString& next : {second, QStringLiteral("[2]")}) {
        view.setText(first);
        QCoreApplication::processEvents();
        ASSERT_TRUE(view.isBusy());
        view.setText(next);
        ASSERT_TRUE(settle(view));
        EXPECT_EQ(view.editor()->toPlainText(), next);
        EXPECT_FALSE(view.editor()->isReadOnly());
    }
}

// Only what is on screen (and a margin) is coloured: lines far from it
// carry no formats, so a large text costs neither the time nor the memory.
TEST(CodeViewTest, ColoursOnlyTheLinesNearTheScreen) {
    CodeView view(Grammar::Json);
    view.setEditable(true);  // one block per line
    view.resize(400, 300);
    view.show();
    view.setText(bigJson(20000));
    ASSERT_TRUE(settle(view));
    QTextDocument& doc = *view.editor()->document();
    const QTextBlock middle = doc.findBlockByNumber(10000);
    EXPECT_TRUE(middle.layout()->formats().isEmpty());

    view.editor()->verticalScrollBar()->setValue(9995);
    QCoreApplication::processEvents();
    EXPECT_FALSE(middle.layout()->formats().isEmpty());
    EXPECT_TRUE(doc.findBlockByNumber(19000).layout()->formats().isEmpty());
}

// A read-only view shows a huge line in pieces, like an editable one: the
// pieces on screen are coloured as the string they are, and the line after
// it is lexed from the right state.
TEST(CodeViewTest, AHugeLineIsShownInColouredPieces) {
    CodeView view(Grammar::Json);
    view.setCodeStyle(codeview::playgroundDarkCodeStyle());
    view.resize(400, 300);
    view.show();
    const QString huge = QStringLiteral("\"") +
                         QString(codeview::CodeHighlighter::kMaxColouredBlockChars, u'a') +
                         QStringLiteral("\",");
    const QString text =
        QStringLiteral("[\n  987654321,\n  ") + huge + QStringLiteral("\n  123456789\n]");
    view.setText(text);
    ASSERT_TRUE(settle(view));
    QTextDocument& doc = *view.editor()->document();
    EXPECT_LE(doc.findBlockByNumber(2).length(), codeview::kPieceChars + 1);
    EXPECT_FALSE(doc.findBlockByNumber(2).layout()->formats().isEmpty());
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")), 0xFFB65611u);
    view.editor()->verticalScrollBar()->setValue(view.editor()->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(colourOf(doc, QStringLiteral("123456789")), 0xFFB65611u);
    EXPECT_EQ(view.text(), text);
}

// A block too long to colour on each keystroke (one that grew by typing)
// stays plain; the lines around it are coloured, the one after it from the
// right lexer state; made short again, it is coloured.
TEST(CodeViewTest, AHugeBlockStaysPlainAndItsNeighboursAreColoured) {
    QTextDocument doc;
    doc.setDocumentLayout(new QPlainTextDocumentLayout(&doc));  // as a code view's
    const QString huge = QStringLiteral("\"") +
                         QString(codeview::CodeHighlighter::kMaxColouredBlockChars, u'a') +
                         QStringLiteral("\",");
    doc.setPlainText(QStringLiteral("[\n  987654321,\n  ") + huge +
                     QStringLiteral("\n  123456789\n]"));
    codeview::CodeHighlighter highlighter(codeview::makeLexer(Grammar::Json),
                                          codeview::playgroundDarkCodeStyle(), &doc);
    EXPECT_TRUE(doc.findBlockByNumber(2).layout()->formats().isEmpty());
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")), 0xFFB65611u);
    EXPECT_EQ(colourOf(doc, QStringLiteral("123456789")), 0xFFB65611u);

    QTextCursor cursor(doc.findBlockByNumber(2));
    cursor.setPosition(doc.findBlockByNumber(2).position() + 10);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("\","));
    QCoreApplication::processEvents();
    EXPECT_FALSE(doc.findBlockByNumber(2).layout()->formats().isEmpty());
    EXPECT_EQ(colourOf(doc, QStringLiteral("123456789")), 0xFFB65611u);
}

// A long read-only text shares blocks between lines, yet scrolls line by
// line, copies with plain line breaks and colours where it is scrolled to.
TEST(CodeViewTest, LongReadOnlyTextSharesBlocksButReadsAsLines) {
    CodeView view(Grammar::Json);
    view.resize(400, 300);
    view.show();
    const QString text = bigJson(20000);
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    view.setText(text);
    ASSERT_TRUE(settle(view));
    QTextDocument& doc = *view.editor()->document();
    EXPECT_LE(doc.blockCount(), lines / CodeView::kLinesPerBlock + 1);
    EXPECT_EQ(doc.lineCount(), lines);
    EXPECT_EQ(doc.toPlainText(), text);
    EXPECT_EQ(view.text(), text);
    // One scroll step per line: the last page starts some twenty lines before the end.
    QScrollBar* bar = view.editor()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), lines - 40);
    EXPECT_LT(bar->maximum(), lines);

    view.editor()->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(view.editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);

    // To the end as a user goes there: the caret moves and the view follows.
    QTest::keyClick(view.editor(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")), 0xFFAA5D00u);
    const QTextBlock top = view.editor()->cursorForPosition(QPoint(0, 0)).block();
    EXPECT_GT(top.blockNumber(), doc.blockCount() - 3);

    // A wider view lays the text out again; the line count stays.
    view.resize(500, 300);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc.lineCount(), lines);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Made editable, it goes back to a block per line.
    view.setEditable(true);
    EXPECT_EQ(doc.blockCount(), lines);
    EXPECT_EQ(view.editor()->toPlainText(), text);
}

// What the document would give back changed (Windows line breaks, no-break
// spaces, line separators of its own) is kept as it came.
TEST(CodeViewTest, LongReadOnlyTextComesBackAsItWent) {
    const QString plain = bigJson(6000);
    QString windows = plain;
    windows.replace(u'\n', QStringLiteral("\r\n"));
    const QString spaced = plain + QChar(QChar::Nbsp);
    const QString separated = QChar(QChar::LineSeparator) + plain;
    for (const QString& text : {plain, windows, spaced, separated}) {
        CodeView view(Grammar::Json);
        view.resize(400, 300);
        view.show();
        view.setText(text);
        ASSERT_TRUE(settle(view));
        EXPECT_EQ(view.text(), text);
        view.editor()->verticalScrollBar()->setValue(300);
        view.setText(text);  // the same text: nothing moves
        EXPECT_FALSE(view.isBusy());
        EXPECT_EQ(view.editor()->verticalScrollBar()->value(), 300);
    }
}

// Comments that span lines are coloured right wherever the view is
// scrolled to, and an edit far above the screen recolours what is on it.
TEST(CodeViewTest, StateCarriesAcrossLinesNeverColoured) {
    QString text = QStringLiteral("/*\n");
    for (int i = 0; i < 6000; ++i) {
        text += QStringLiteral("int a%1;\n").arg(i);
    }
    text += QStringLiteral("*/\nint last;\n");
    for (const bool editable : {false, true}) {
        CodeView view(Grammar::Dart);
        view.setEditable(editable);
        view.setCodeStyle(codeview::darkCodeStyle());
        view.resize(400, 300);
        view.show();
        view.setText(text);
        ASSERT_TRUE(settle(view));
        scrollToEnd(view);
        QTextDocument& doc = *view.editor()->document();
        EXPECT_EQ(colourOf(doc, QStringLiteral("int a5999")), 0xFF57A64Au) << editable;
        EXPECT_EQ(colourOf(doc, QStringLiteral("int last")), 0xFF4EC9B0u) << editable;
        if (editable) {
            QTextCursor cursor(&doc);
            cursor.deleteChar();  // "/*" becomes "*": no comment any more
            EXPECT_EQ(colourOf(doc, QStringLiteral("int a5999")), 0xFF4EC9B0u);
        }
    }
}

TEST(CodeViewTest, NewTextDuringLoadReplacesIt) {
    CodeView view(Grammar::Json);
    view.setText(bigJson(40000));
    ASSERT_TRUE(view.isBusy());
    view.setText(QStringLiteral("[1]"));
    ASSERT_TRUE(settle(view));
    EXPECT_EQ(view.editor()->toPlainText(), QStringLiteral("[1]"));
}

// An empty text must empty the view, whatever it held before: a short
// text, a large one still being put in, or one fully loaded.
TEST(CodeViewTest, EmptyTextEmptiesTheView) {
    for (const QString& before : {QStringLiteral("[1, 2]"), bigJson(40000)}) {
        for (const bool waitForLoad : {true, false}) {
            CodeView view(Grammar::Json);
            view.setText(before);
            if (waitForLoad) {
                ASSERT_TRUE(settle(view));
            }
            view.setText(QString());
            ASSERT_TRUE(settle(view));
            EXPECT_EQ(view.editor()->toPlainText(), QString())
                << before.size() << " chars, waited: " << waitForLoad;
            EXPECT_EQ(view.text(), QString());
        }
    }
}

TEST(CodeViewTest, StyleChangeRecoloursVisibleLinesAtOnceAndTheRestWhenShown) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    int reported = 0;  // new colours are no edit of the user's
    view.setOnChanged([&](const QString&) { ++reported; });
    view.resize(400, 300);
    view.show();
    view.setText(bigJson(40000));
    ASSERT_TRUE(settle(view));
    QTextDocument& doc = *view.editor()->document();

    view.setCodeStyle(codeview::darkCodeStyle());
    EXPECT_EQ(colourOf(doc, QStringLiteral("\"id\"")), 0xFF9CDCFEu);      // first line, on screen
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")), std::nullopt);  // never on screen yet
    scrollToEnd(view);
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")), 0xFFB8D7A3u);
    EXPECT_EQ(reported, 0);
}

TEST(CodeViewTest, NewTextKeepsTheScrollPositionWhereItCan) {
    CodeView view(Grammar::Dart);
    view.resize(300, 200);
    view.show();
    view.setText(numberedLines(500, QStringLiteral("int a")));
    ASSERT_TRUE(settle(view));
    view.editor()->verticalScrollBar()->setValue(200);

    view.setText(numberedLines(500, QStringLiteral("int b")));
    ASSERT_TRUE(settle(view));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.editor()->verticalScrollBar()->value(), 200);

    view.setText(QStringLiteral("int c;\n"));
    ASSERT_TRUE(settle(view));
    EXPECT_EQ(view.editor()->verticalScrollBar()->value(), 0);
}

TEST(CodeViewTest, WindowsLineBreaksShowAsOneBreak) {
    CodeView view(Grammar::Json);
    view.setText(QStringLiteral("[1,\r\n2]"));
    EXPECT_EQ(view.editor()->document()->blockCount(), 2);
    EXPECT_EQ(view.text(), QStringLiteral("[1,\r\n2]"));
}

}  // namespace
namespace {

// Far enough down, the editor scrolls to the caret without moving its
// scroll bar through valueChanged(); what it then shows is coloured all the same.
TEST(CodeViewTest, CaretSentToTheEndOfAHugeTextColoursWhatItShows) {
    CodeView view(Grammar::Json);
    view.setCodeStyle(codeview::playgroundDarkCodeStyle());
    view.resize(900, 380);
    view.show();
    view.setText(bigJson(350000));  // about 20 MB
    ASSERT_TRUE(settle(view));
    QCoreApplication::processEvents();
    view.editor()->setFocus();
    QTest::keyClick(view.editor(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QTextDocument& doc = *view.editor()->document();
    EXPECT_EQ(view.editor()->cursorForPosition(QPoint(0, 0)).block().blockNumber(),
              doc.blockCount() - 1);
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")), 0xFFB65611u);
}

}  // namespace
