#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "codeview/code_view.h"
#include "codeview/line_pieces.h"
#include "codeview/read_only_document.h"
#include "format_probe.h"
#include "view_test_support.h"

namespace {

using codeview::CodeView;
using codeview::Grammar;
using codeview::ReadOnlyDocument;

// Builds the document for `text` on a thread of its own, as a worker would.
ReadOnlyDocument buildAside(const QString& text, const CodeView& view) {
    ReadOnlyDocument built;
    const codeview::DocumentFormat format = view.documentFormat();
    QThread* viewThread = view.thread();
    std::unique_ptr<QThread> builder(
        QThread::create([&] { built = ReadOnlyDocument(text, format, viewThread); }));
    builder->start();
    builder->wait();
    return built;
}

QString copyAll(CodeView& view) {
    view.editor()->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(view.editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.editor(), Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

// The view that setText() fills is the truth a document built aside must match.
struct ShownPair {
    CodeView built{Grammar::Json};
    CodeView reference{Grammar::Json};

    explicit ShownPair(const QString& text) {
        for (CodeView* view : {&built, &reference}) {
            view->setCodeStyle(codeview::playgroundDarkCodeStyle());
            view->resize(400, 300);
            view->show();
        }
        reference.setText(text);
        built.showDocument(buildAside(text, built));
        settle(reference);
        settle(built);
    }
};

struct TextCase {
    const char* name;
    QString text;
};

class ReadOnlyDocumentShownTest : public testing::TestWithParam<TextCase> {};

// Shown, a document built aside reads, scrolls, copies and colours as the
// same text put in with setText(): lines packed into blocks or not, and
// texts that the document would give back changed kept as they came.
TEST_P(ReadOnlyDocumentShownTest, ShowsAsSetTextWould) {
    const QString& text = GetParam().text;
    ShownPair views(text);
    QTextDocument& doc = *views.built.editor()->document();
    QTextDocument& truth = *views.reference.editor()->document();
    EXPECT_FALSE(views.built.isBusy());
    EXPECT_EQ(views.built.text(), text);
    EXPECT_TRUE(views.built.editor()->isReadOnly());
    EXPECT_EQ(doc.toPlainText(), truth.toPlainText());
    EXPECT_EQ(doc.blockCount(), truth.blockCount());
    EXPECT_EQ(doc.lineCount(), truth.lineCount());
    EXPECT_EQ(doc.defaultFont(), truth.defaultFont());
    EXPECT_EQ(doc.defaultTextOption().tabStopDistance(),
              truth.defaultTextOption().tabStopDistance());
    EXPECT_EQ(doc.documentMargin(), truth.documentMargin());
    QScrollBar* bar = views.built.editor()->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), views.reference.editor()->verticalScrollBar()->maximum());
    EXPECT_EQ(colourOf(doc, QStringLiteral("\"id\"")), colourOf(truth, QStringLiteral("\"id\"")));
    EXPECT_EQ(copyAll(views.built), copyAll(views.reference));

    scrollToEnd(views.built);
    scrollToEnd(views.reference);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(colourOf(doc, QStringLiteral("987654321")),
              colourOf(truth, QStringLiteral("987654321")));
    // Laid out afresh at another width, it keeps its lines.
    views.built.resize(520, 300);
    views.reference.resize(520, 300);
    settle(views.built);
    settle(views.reference);
    EXPECT_EQ(doc.lineCount(), truth.lineCount());
    EXPECT_EQ(bar->maximum(), views.reference.editor()->verticalScrollBar()->maximum());
}

QString withWindowsBreaks(QString text) {
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// An object whose one string value is `chars` characters long: one line.
QString longValue(qsizetype chars) {
    return QStringLiteral("{\n  \"id\": 1,\n  \"blob\": \"") + QString(chars, u'x') +
           QStringLiteral("\"\n}");
}

// A line of `chars` characters among the short lines of a long text.
QString longLineInside(qsizetype chars) {
    QString json = bigJson(6000);
    const qsizetype middle = json.indexOf(u'\n', json.size() / 2) + 1;
    json.insert(middle, QStringLiteral("  \"") + QString(chars, u'y') + QStringLiteral("\",\n"));
    return json;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadOnlyDocumentShownTest,
    testing::Values(TextCase{"long", bigJson(20000)},
                    TextCase{"long_windows_breaks", withWindowsBreaks(bigJson(6000))},
                    TextCase{"long_own_separators", QChar(QChar::LineSeparator) + bigJson(6000) +
                                                        QChar(QChar::ParagraphSeparator) +
                                                        QStringLiteral("[1]\n") +
                                                        QChar(QChar::Nbsp)},
                    TextCase{"one_long_line", longValue(300000) + QStringLiteral("\n987654321")},
                    TextCase{"long_line_among_packed_lines", longLineInside(100000)},
                    TextCase{"long_line_windows_breaks", withWindowsBreaks(longLineInside(5000))},
                    TextCase{"short", QStringLiteral("[\n  {\"id\": 1},\n  987654321\n]")},
                    TextCase{"empty", QString()}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A line of millions of characters in one block overflows the layout: it
// was drawn as overlapping glyphs, or not at all. Shown either way, every
// line the document lays out is at most a piece long, and the text reads
// and copies back whole.
TEST(ReadOnlyDocumentTest, AVeryLongLineIsShownInPiecesAndCopiedWhole) {
    const QString texts[] = {longValue(3'000'000), longLineInside(400000)};
    for (const QString& text : texts) {
        ShownPair views(text);
        for (CodeView* view : {&views.built, &views.reference}) {
            const QTextDocument& doc = *view->editor()->document();
            qsizetype longest = 0;
            for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
                for (const QString& line : block.text().split(QChar::LineSeparator)) {
                    longest = std::max(longest, line.size());
                }
            }
            EXPECT_LE(longest, codeview::kPieceChars);
            EXPECT_EQ(view->text(), text);
            EXPECT_EQ(copyAll(*view), text);
        }
    }
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Pixels of the viewport's picture that differ from its background.
int inkedPixels(QPlainTextEdit& editor) {
    const QImage shot = editor.viewport()->grab().toImage();
    const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
    int inked = 0;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            inked += shot.pixel(x, y) != background ? 1 : 0;
        }
    }
    return inked;
}

// A large response once stayed blank until the view was clicked and
// scrolled. Shown again and again, from wherever the view was scrolled to,
// every document taken over is painted, with text where the view looks.
TEST(ReadOnlyDocumentTest, EveryDocumentTakenOverIsPaintedWhereverTheViewWas) {
    CodeView view(Grammar::Json);
    view.setCodeStyle(codeview::playgroundDarkCodeStyle());
    view.resize(500, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter(view.editor()->viewport());
    QScrollBar* bar = view.editor()->verticalScrollBar();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Shorter and longer texts, from the top, the middle and the end.
        const QString text =
            round % 4 == 3 ? longValue(400000) : bigJson(8000 + 3000 * (round % 3));
        bar->setValue(round % 3 == 0 ? 0 : round % 3 == 1 ? bar->maximum() / 2 : bar->maximum());
        QCoreApplication::processEvents();
        const int paintsBefore = counter.paints;
        view.showDocument(buildAside(text, view));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_GT(counter.paints, paintsBefore);
        const QTextBlock top = view.editor()->cursorForPosition(QPoint(0, 0)).block();
        ASSERT_TRUE(top.isValid());
        EXPECT_FALSE(top.text().isEmpty());
        EXPECT_GT(inkedPixels(*view.editor()), 200);
        EXPECT_LE(bar->value(), bar->maximum());
    }
}

TEST(ReadOnlyDocumentTest, ANewDocumentKeepsTheScrollPositionWhereItCan) {
    CodeView view(Grammar::Dart);
    view.resize(300, 200);
    view.show();
    view.setText(numberedLines(5000, QStringLiteral("int a")));
    ASSERT_TRUE(settle(view));
    view.editor()->verticalScrollBar()->setValue(2000);

    view.showDocument(buildAside(numberedLines(5000, QStringLiteral("int b")), view));
    settle(view);
    EXPECT_EQ(view.editor()->verticalScrollBar()->value(), 2000);
    EXPECT_TRUE(view.text().startsWith(QStringLiteral("int b0\n")));

    view.showDocument(buildAside(QStringLiteral("int c;\n"), view));
    settle(view);
    EXPECT_EQ(view.editor()->verticalScrollBar()->value(), 0);
}

// The view owns the document it shows and deletes the one it showed before;
// texts set afterwards go into the document it shows.
TEST(ReadOnlyDocumentTest, TheDocumentShownBeforeIsDeleted) {
    CodeView view(Grammar::Json);
    view.resize(400, 300);
    view.show();
    view.setText(bigJson(100));
    QPointer<QTextDocument> own = view.editor()->document();
    view.showDocument(buildAside(bigJson(6000), view));
    EXPECT_TRUE(own.isNull());
    QPointer<QTextDocument> first = view.editor()->document();
    view.showDocument(buildAside(bigJson(7000), view));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(view.text(), bigJson(7000));

    for (const QString& next : {QStringLiteral("[1, 2]"), bigJson(5000), QString()}) {
        view.setText(next);
        ASSERT_TRUE(settle(view));
        EXPECT_EQ(view.text(), next);
        EXPECT_EQ(view.editor()->toPlainText(), next);
    }
}

// A document nobody shows goes with its builder's result, on the view's
// thread, also when the result ends on the building thread.
TEST(ReadOnlyDocumentTest, ADocumentNobodyShowsIsDeletedOnTheViewsThread) {
    CodeView view(Grammar::Json);
    QPointer<const QTextDocument> built;
    const codeview::DocumentFormat format = view.documentFormat();
    std::unique_ptr<QThread> builder(QThread::create([&] {
        ReadOnlyDocument dropped(bigJson(6000), format, view.thread());
        built = dropped.document();
    }));
    builder->start();
    builder->wait();
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(built->thread(), view.thread());
    QThread* deletedOn = nullptr;
    QObject::connect(built, &QObject::destroyed,
                     [&deletedOn] { deletedOn = QThread::currentThread(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(built.isNull());
    EXPECT_EQ(deletedOn, view.thread());

    // Dropped on the view's thread: at once.
    ReadOnlyDocument unshown = buildAside(bigJson(10), view);
    QPointer<const QTextDocument> kept = unshown.document();
    unshown = ReadOnlyDocument();
    EXPECT_TRUE(kept.isNull());
}

// Made editable, a view showing a built document edits line by line and
// reports the user's edits; the new colours of a style are no edit.
TEST(ReadOnlyDocumentTest, TheShownTextCanBeRestyledAndEdited) {
    CodeView view(Grammar::Json);
    view.resize(400, 300);
    view.show();
    std::vector<QString> reported;
    view.setOnChanged([&](const QString& text) { reported.push_back(text); });
    std::vector<common::TextEdit> edits;
    view.setOnEdited([&](const common::TextEdit& edit) { edits.push_back(edit); });
    const QString text = bigJson(6000);
    view.showDocument(buildAside(text, view));
    ASSERT_TRUE(settle(view));
    QTextDocument* doc = view.editor()->document();
    const auto lightId = colourOf(*doc, QStringLiteral("\"id\""));
    view.setCodeStyle(codeview::darkCodeStyle());
    EXPECT_EQ(colourOf(*doc, QStringLiteral("\"id\"")), 0xFF9CDCFEu);
    EXPECT_NE(colourOf(*doc, QStringLiteral("\"id\"")), lightId);
    EXPECT_TRUE(reported.empty());

    view.setEditable(true);
    ASSERT_TRUE(settle(view));
    doc = view.editor()->document();
    EXPECT_EQ(doc->blockCount(), text.count(u'\n') + 1);
    view.editor()->moveCursor(QTextCursor::Start);
    view.editor()->setFocus();
    QTest::keyClicks(view.editor(), QStringLiteral("x"));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), QStringLiteral("x") + text);
    EXPECT_EQ(edits, (std::vector<common::TextEdit>{{0, 0, QStringLiteral("x")}}));
    EXPECT_EQ(view.text(), QStringLiteral("x") + text);
}

TEST(ReadOnlyDocumentTest, AnEditableViewTakesTheTextAndANullDocumentEmpties) {
    CodeView editable(Grammar::Json);
    editable.setEditable(true);
    const QString text = bigJson(300);
    editable.showDocument(buildAside(text, editable));
    ASSERT_TRUE(settle(editable));
    EXPECT_EQ(editable.text(), text);
    EXPECT_EQ(editable.editor()->document()->blockCount(), text.count(u'\n') + 1);
    EXPECT_FALSE(editable.editor()->isReadOnly());

    CodeView view(Grammar::Json);
    view.showDocument(buildAside(text, view));
    view.showDocument(ReadOnlyDocument());
    ASSERT_TRUE(settle(view));
    EXPECT_EQ(view.text(), QString());
    EXPECT_EQ(view.editor()->toPlainText(), QString());
}

}  // namespace
