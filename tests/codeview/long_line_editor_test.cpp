#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <vector>

#include "codeview/code_style.h"
#include "codeview/code_view.h"
#include "codeview/long_line_editor.h"
#include "codeview/soft_break_map.h"
#include "common/text_edit.h"
#include "format_probe.h"
#include "view_test_support.h"

namespace {

using codeview::CodeView;
using codeview::Grammar;
using codeview::LongLineEditor;
using codeview::SoftBreakMap;

constexpr qsizetype kPiece = LongLineEditor::kPieceChars;

// Minified JSON on one line, about `chars` long: members with numbers,
// literals and strings, one string longer than a piece.
QString oneLineJson(qsizetype chars, const QString& tag = QStringLiteral("m")) {
    QString s =
        QStringLiteral("{\"long\":\"") + QString(kPiece + kPiece / 2, u'q') + QStringLiteral("\"");
    for (int i = 0; s.size() < chars; ++i) {
        s += QStringLiteral(",\"%1%2\":[%2,true,\"v\\\"%2\"]").arg(tag).arg(i);
    }
    return s + u'}';
}

// The text as the document's blocks and their marks say, read without the
// map: an independent reading of what the view should give out.
QString textFromBlocks(const QTextDocument& doc) {
    QString text;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin() && !SoftBreakMap::continuesLine(b)) {
            text += u'\n';
        }
        text += b.text();
    }
    return text;
}

// A view showing a long line (in pieces) and a short one, whose change
// reports are replayed onto a copy of the text.
class LongLineFixture {
  public:
    LongLineFixture() : view(Grammar::Json) {
        view.setEditable(true);
        view.resize(500, 300);
        view.setText(original);
        view.show();
        editor().setFocus();
        replayed = original;
        QObject::connect(map(), &SoftBreakMap::contentsChange, &view,
                         [this](int from, int removed, int added) {
                             const QString now = textFromBlocks(*editor().document());
                             replayed.replace(from, removed, now.mid(from, added));
                         });
        view.setOnChanged([this](const QString& text) { lastReported = text; });
        edited = original;
        view.setOnEdited([this](const common::TextEdit& edit) { edit.applyTo(edited); });
    }

    QPlainTextEdit& editor() { return *view.editor(); }
    SoftBreakMap* map() { return static_cast<LongLineEditor&>(editor()).softBreaks(); }
    QTextDocument& doc() { return *editor().document(); }
    // The document position where block `n` starts.
    int blockStart(int n) { return doc().findBlockByNumber(n).position(); }
    int plain(int documentPosition) { return map()->plainPosition(documentPosition); }

    void placeCaret(int position, int anchor = -1) { ::placeCaret(editor(), position, anchor); }

    const QString original = oneLineJson(16 * kPiece) + QStringLiteral("\n[1, 2]");
    CodeView view;
    QString replayed;
    QString lastReported;
    QString edited;  // the view's edit reports, applied one after the other
};

TEST(LongLineEditorTest, ALongLineGoesInAsPiecesAndComesOutWhole) {
    LongLineFixture f;
    const QString line = f.original.section(u'\n', 0, 0);
    ASSERT_GE(f.doc().blockCount(), 5);
    EXPECT_EQ(f.view.text(), f.original);
    EXPECT_EQ(textFromBlocks(f.doc()), f.original);
    // Every piece but the last of the line is at most a piece long; the
    // short line is a block of its own, not a continuation.
    const QTextBlock last = f.doc().lastBlock();
    EXPECT_EQ(last.text(), "[1, 2]");
    EXPECT_FALSE(SoftBreakMap::continuesLine(last));
    for (QTextBlock b = f.doc().begin(); b != last; b = b.next()) {
        EXPECT_LE(b.length() - 1, kPiece);
        EXPECT_EQ(SoftBreakMap::continuesLine(b), b != f.doc().begin());
    }
    // Where it can, a piece ends after an item's comma or a group's opening.
    const QTextBlock second = f.doc().begin().next();
    EXPECT_TRUE(QStringLiteral(",:[").contains(second.text().back()))
        << second.text().right(20).toStdString();
    EXPECT_EQ(f.map()->plainLength(), line.size() + 7);
}

// A long editable text goes in by slices of lines; a long line in a later
// slice goes in as pieces all the same, and the lines after it are lines.
TEST(LongLineEditorTest, ALongLineInALaterSliceGoesInAsPieces) {
    QString text;
    for (int i = 0; i < CodeView::kPackFromLines + 100; ++i) {
        text += QStringLiteral("  {\"id\": %1},\n").arg(i);
    }
    text += oneLineJson(10 * kPiece) + QStringLiteral("\n[3]\n");
    CodeView view(Grammar::Json);
    view.setEditable(true);
    view.resize(400, 300);
    view.show();
    view.setText(text);
    EXPECT_TRUE(view.isBusy());
    QElapsedTimer clock;
    clock.start();
    while (view.isBusy() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents();
    }
    const QTextDocument& doc = *view.editor()->document();
    EXPECT_EQ(view.text(), text);
    EXPECT_EQ(textFromBlocks(doc), text);
    EXPECT_EQ(doc.blockCount(),
              text.count(u'\n') + 1 +
                  static_cast<int>(
                      static_cast<LongLineEditor*>(view.editor())->softBreaks()->breakCount()));
    EXPECT_GE(static_cast<LongLineEditor*>(view.editor())->softBreaks()->breakCount(), 10);
}

struct LongLineEdit {
    const char* name;
    // Acts on the view; returns the text the edit must leave, from the text before.
    std::function<QString(LongLineFixture&, const QString&)> edit;
};

void paste(QPlainTextEdit& editor, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keySequence(&editor, QKeySequence::Paste);
}

// Each edit next to or across a soft break, checked against the same edit
// on a plain text.
const LongLineEdit kLongLineEdits[] = {
    {"type inside a piece",
     [](LongLineFixture& f, const QString& t) {
         const int at = f.blockStart(1) + 5;
         f.placeCaret(at);
         QTest::keyClicks(&f.editor(), QStringLiteral("ab"));
         return QString(t).insert(f.plain(at), QStringLiteral("ab"));
     }},
    {"type at the start of a piece",
     [](LongLineFixture& f, const QString& t) {
         const int at = f.plain(f.blockStart(2));
         f.placeCaret(f.blockStart(2));
         QTest::keyClick(&f.editor(), Qt::Key_X);
         return QString(t).insert(at, u'x');
     }},
    {"backspace at a soft break deletes the character before it",
     [](LongLineFixture& f, const QString& t) {
         const int at = f.plain(f.blockStart(1));
         f.placeCaret(f.blockStart(1));
         QTest::keyClick(&f.editor(), Qt::Key_Backspace);
         QTest::keyClick(&f.editor(), Qt::Key_Backspace);
         return QString(t).remove(at - 2, 2);
     }},
    {"delete before a soft break deletes the character after it",
     [](LongLineFixture& f, const QString& t) {
         const int at = f.plain(f.blockStart(2));
         f.placeCaret(f.blockStart(2) - 1);
         QTest::keyClick(&f.editor(), Qt::Key_Delete);
         QTest::keyClick(&f.editor(), Qt::Key_Delete);
         return QString(t).remove(at, 2);
     }},
    {"enter inside a continued piece breaks the line",
     [](LongLineFixture& f, const QString& t) {
         const int at = f.blockStart(2) + 3;
         f.placeCaret(at);
         QTest::keyClick(&f.editor(), Qt::Key_Return);
         QTest::keyClicks(&f.editor(), QStringLiteral("z"));
         return QString(t).insert(f.plain(at), QStringLiteral("\nz"));
     }},
    {"enter at a soft break, then backspace, joins again",
     [](LongLineFixture& f, const QString& t) {
         f.placeCaret(f.blockStart(1));
         QTest::keyClick(&f.editor(), Qt::Key_Return);
         QTest::keyClick(&f.editor(), Qt::Key_Backspace);
         return t;
     }},
    {"paste a long line into a piece",
     [](LongLineFixture& f, const QString& t) {
         const QString pasted = oneLineJson(3 * kPiece, QStringLiteral("p"));
         const int at = f.plain(f.blockStart(1) + 7);
         f.placeCaret(f.blockStart(1) + 7);
         paste(f.editor(), pasted);
         return QString(t).insert(at, pasted);
     }},
    {"paste lines, a long one among them, over a selection across breaks",
     [](LongLineFixture& f, const QString& t) {
         const QString pasted =
             QStringLiteral("a\n") + oneLineJson(2 * kPiece) + QStringLiteral("\r\nb\n");
         const int from = f.plain(f.blockStart(1) - 20);
         const int to = f.plain(f.blockStart(2) + 20);
         f.placeCaret(f.blockStart(2) + 20, f.blockStart(1) - 20);
         paste(f.editor(), pasted);
         // The document makes a line of "\r" as well.
         return QString(t).replace(from, to - from, QString(pasted).replace(u'\r', u'\n'));
     }},
    {"undo a paste in one step",
     [](LongLineFixture& f, const QString& t) {
         f.placeCaret(f.blockStart(1) + 7);
         paste(f.editor(), oneLineJson(3 * kPiece));
         QTest::keySequence(&f.editor(), QKeySequence::Undo);
         return t;
     }},
    {"redo a paste",
     [](LongLineFixture& f, const QString& t) {
         const QString pasted = oneLineJson(3 * kPiece);
         const int at = f.plain(f.blockStart(1) + 7);
         f.placeCaret(f.blockStart(1) + 7);
         paste(f.editor(), pasted);
         f.editor().undo();
         f.editor().redo();
         return QString(t).insert(at, pasted);
     }},
    {"undo a backspace at a soft break",
     [](LongLineFixture& f, const QString& t) {
         f.placeCaret(f.blockStart(1));
         QTest::keyClick(&f.editor(), Qt::Key_Backspace);
         f.editor().undo();
         return t;
     }},
    {"undo and redo enter in a continued piece",
     [](LongLineFixture& f, const QString& t) {
         const int at = f.blockStart(2) + 3;
         f.placeCaret(at);
         QTest::keyClick(&f.editor(), Qt::Key_Return);
         f.editor().undo();
         f.editor().redo();
         return QString(t).insert(f.plain(at), u'\n');
     }},
    {"cut across two soft breaks",
     [](LongLineFixture& f, const QString& t) {
         const int from = f.plain(f.blockStart(1) - 10);
         const int to = f.plain(f.blockStart(3) + 10);
         f.placeCaret(f.blockStart(3) + 10, f.blockStart(1) - 10);
         QTest::keySequence(&f.editor(), QKeySequence::Cut);
         EXPECT_EQ(QApplication::clipboard()->text(), t.mid(from, to - from));
         return QString(t).remove(from, to - from);
     }},
    {"delete from the start of a piece into the next line",
     [](LongLineFixture& f, const QString& t) {
         const int from = f.plain(f.blockStart(2));
         const int last = f.doc().lastBlock().position() + 2;
         const int to = f.plain(last);
         f.placeCaret(last, f.blockStart(2));
         QTest::keyClick(&f.editor(), Qt::Key_Delete);
         return QString(t).remove(from, to - from);
     }},
    {"type over a selection from the start of a piece, undo, redo",
     [](LongLineFixture& f, const QString& t) {
         const int from = f.plain(f.blockStart(1));
         const int to = f.plain(f.blockStart(2) + 5);
         f.placeCaret(f.blockStart(2) + 5, f.blockStart(1));
         QTest::keyClick(&f.editor(), Qt::Key_Y);
         f.editor().undo();
         f.editor().redo();
         return QString(t).replace(from, to - from, u'y');
     }},
    {"delete from the start of a piece, then undo",
     [](LongLineFixture& f, const QString& t) {
         f.placeCaret(f.blockStart(3) + 5, f.blockStart(1));
         QTest::keyClick(&f.editor(), Qt::Key_Delete);
         f.editor().undo();
         return t;
     }},
    {"select all and type",
     [](LongLineFixture& f, const QString&) {
         f.editor().selectAll();
         QTest::keyClicks(&f.editor(), QStringLiteral("[]"));
         return QStringLiteral("[]");
     }},
};

class LongLineEditTest : public testing::TestWithParam<LongLineEdit> {};

TEST_P(LongLineEditTest, TextAndReportsFollowTheSameEditOnThePlainText) {
    LongLineFixture f;
    ASSERT_FALSE(f.map()->isEmpty());
    const QString expected = GetParam().edit(f, f.original);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.view.text(), expected);
    EXPECT_EQ(textFromBlocks(f.doc()), expected);
    EXPECT_EQ(f.replayed, expected);
    EXPECT_EQ(f.lastReported, expected);
    EXPECT_EQ(f.edited, expected);
    EXPECT_EQ(f.map()->plainText(), expected);
}

INSTANTIATE_TEST_SUITE_P(Edits, LongLineEditTest, testing::ValuesIn(kLongLineEdits),
                         [](const testing::TestParamInfo<LongLineEdit>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             for (QChar& c : name) {
                                 if (!c.isLetterOrNumber()) {
                                     c = u'_';
                                 }
                             }
                             return name.toStdString();
                         });

TEST(LongLineEditorTest, CopyAndDragGiveTheTextWithoutSoftBreaks) {
    LongLineFixture f;
    const int from = f.blockStart(1) - 30;
    const int to = f.doc().lastBlock().position() + 3;
    f.placeCaret(to, from);
    QTest::keySequence(&f.editor(), QKeySequence::Copy);
    const QString expected = f.original.mid(f.plain(from), f.plain(to) - f.plain(from));
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(expected.count(u'\n'), 1);
    // A drag carries what createMimeDataFromSelection() makes: the same.
    struct Probe : LongLineEditor {
        using LongLineEditor::createMimeDataFromSelection;
    };
    auto* editor = static_cast<LongLineEditor*>(&f.editor());
    const std::unique_ptr<QMimeData> data((editor->*(&Probe::createMimeDataFromSelection))());
    EXPECT_EQ(data->text(), expected);
}

TEST(LongLineEditorTest, PiecesAvoidSplittingSurrogatePairsAndPreferItemEnds) {
    // No place to prefer: a cut a piece long, moved off a surrogate pair.
    QString emoji;
    while (emoji.size() < 3 * kPiece) {
        emoji += QStringLiteral("\U0001F600");
    }
    emoji.prepend(u'x');  // the pairs now straddle every even index
    for (const qsizetype cut : LongLineEditor::pieceStarts(emoji)) {
        EXPECT_FALSE(emoji[cut].isLowSurrogate()) << cut;
    }
    // A comma near the end of a piece is where it ends.
    const QString items = QString(kPiece - 10, u'a') + QStringLiteral(",") + QString(kPiece, u'b');
    EXPECT_EQ(LongLineEditor::pieceStarts(items), std::vector<qsizetype>{kPiece - 9});
    EXPECT_TRUE(LongLineEditor::pieceStarts(QString(kPiece, u'a')).empty());
}

// The colours of a line shown in pieces are those of the line: a string
// that runs on over a soft break stays a string, and what follows it is
// coloured as after the string's end.
TEST(LongLineEditorTest, ColoursCarryAcrossSoftBreaks) {
    LongLineFixture f;
    f.view.setCodeStyle(codeview::darkCodeStyle());
    QTest::qWait(20);  // the view colours what is on screen once it is laid out
    const QTextBlock second = f.doc().begin().next();
    ASSERT_TRUE(second.text().startsWith(u'q'));  // inside the long string
    const auto stringColour = formatAt(f.doc(), second.position());
    const auto keyColour = formatAt(f.doc(), 2);  // "long"
    ASSERT_TRUE(stringColour.has_value());
    ASSERT_TRUE(keyColour.has_value());
    EXPECT_NE(stringColour->foreground(), keyColour->foreground());
    // The first member after the string, in the second piece.
    const int member = static_cast<int>(second.text().indexOf(QStringLiteral("\"m0\"")));
    ASSERT_GT(member, 0);
    const auto memberColour = formatAt(f.doc(), second.position() + member + 1);
    ASSERT_TRUE(memberColour);
    EXPECT_EQ(memberColour->foreground(), keyColour->foreground());

    // A quote typed at the end of a piece that ends before a member name
    // opens a string that runs on into the next piece.
    QTextBlock following = second.next();
    while (following.isValid() && !following.text().startsWith(QStringLiteral("\"m"))) {
        following = following.next();
    }
    ASSERT_TRUE(following.isValid());
    const auto before = formatAt(f.doc(), following.position());
    EXPECT_TRUE(!before || before->foreground() != stringColour->foreground());
    f.placeCaret(following.position() - 1);
    QTest::keyClick(&f.editor(), Qt::Key_QuoteDbl);
    QCoreApplication::processEvents();
    const auto after = formatAt(f.doc(), following.position());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->foreground(), stringColour->foreground());
}

}  // namespace
