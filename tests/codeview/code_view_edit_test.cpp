// How an editable code view tells of the user's changes: the whole text to
// the change callback, and each change as an edit of the text to the edit
// callback. Both are checked against the document itself after real key
// events, pastes and undo steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <vector>

#include "codeview/code_view.h"
#include "common/text_edit.h"
#include "view_test_support.h"

namespace {

using codeview::CodeView;
using codeview::Grammar;
using common::TextEdit;

void pasteText(QPlainTextEdit& editor, const QString& text) {
    QApplication::clipboard()->setText(text);
    editor.paste();
}

// A key press that types `text`, as a keyboard or an input method sends it:
// a character beyond the Basic Multilingual Plane arrives whole.
void typeText(QPlainTextEdit& editor, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, text, Qt::NoModifier);
}

const QString kGrinning = QString::fromUtf8("\xF0\x9F\x98\x80");  // a surrogate pair

// More lines than a paste puts in at once, with a Windows line break, a
// no-break space and a character beyond the BMP among them.
QString longPaste() {
    return bigJson(CodeView::kPackFromLines + 2 * CodeView::kLinesPerSlice) +
           QStringLiteral("\r\n\"x\":") + QChar(QChar::Nbsp) + kGrinning + u'\n';
}

// Pastes a long text and runs the event loop until all of it is in.
void pasteLongText(QPlainTextEdit& editor) {
    pasteText(editor, longPaste());
    settle(*qobject_cast<CodeView*>(editor.parentWidget()));
}

struct EditCase {
    const char* name;
    std::function<void(QPlainTextEdit&)> edit;
};

class CodeViewEditTest : public testing::TestWithParam<EditCase> {};

// Each edit is patched into the view's own copy of the text; whatever the
// edit, the text reported and read must be what the document reads back.
TEST_P(CodeViewEditTest, ReportedTextIsTheDocumentsAfterEveryEdit) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    std::vector<QString> reported;
    view.setOnChanged([&](const QString& text) { reported.push_back(text); });
    view.setText(QStringLiteral("{\n  \"a\": 1,\n  \"b\": [2, 3]\n}"));
    view.show();
    view.editor()->setFocus();
    QPlainTextEdit& editor = *view.editor();
    // Twice: the second time follows from what the first left behind.
    for (int round = 0; round < 2; ++round) {
        GetParam().edit(editor);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), editor.document()->toPlainText()) << GetParam().name;
        EXPECT_EQ(view.text(), editor.document()->toPlainText()) << GetParam().name;
    }
}

// A copy of the text that only ever sees the reported edits stays the
// document's text, from a start with a Windows line break, an accented
// letter and a character beyond the BMP.
TEST_P(CodeViewEditTest, ReportedEditsKeepACopyOfTheTextInStep) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    const QString start = QStringLiteral("{\n  \"a\": 1,\r\n  \"b\": [\"\u00e9") + kGrinning +
                          QStringLiteral("\", 3]\n}");
    QString copy = CodeView::readBack(start);
    int edits = 0;
    view.setOnEdited([&](const TextEdit& edit) {
        edit.applyTo(copy);
        ++edits;
    });
    view.setText(start);
    EXPECT_EQ(edits, 0);  // setText is no edit
    view.show();
    view.editor()->setFocus();
    QPlainTextEdit& editor = *view.editor();
    for (int round = 0; round < 2; ++round) {
        GetParam().edit(editor);
        EXPECT_GT(edits, 0) << GetParam().name;
        EXPECT_EQ(copy, editor.document()->toPlainText()) << GetParam().name;
        EXPECT_EQ(view.text(), editor.document()->toPlainText()) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, CodeViewEditTest,
    testing::Values(EditCase{"type inside a line",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 5);
                                 QTest::keyClicks(&e, QStringLiteral("xy"));
                             }},
                    EditCase{"new line",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 8);
                                 QTest::keyClick(&e, Qt::Key_Return);
                             }},
                    EditCase{"backspace joins lines",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, e.document()->findBlockByNumber(2).position());
                                 QTest::keyClick(&e, Qt::Key_Backspace);
                             }},
                    EditCase{"delete a selection across lines",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 12, 3);
                                 QTest::keyClick(&e, Qt::Key_Delete);
                             }},
                    EditCase{"type over a selection",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 9, 2);
                                 QTest::keyClicks(&e, QStringLiteral("Z"));
                             }},
                    EditCase{"type over everything",
                             [](QPlainTextEdit& e) {
                                 e.selectAll();
                                 QTest::keyClicks(&e, QStringLiteral("[]"));
                             }},
                    EditCase{"paste lines, a CRLF and a no-break space",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 2);
                                 pasteText(e,
                                           QStringLiteral("x\ny\r\nz") + QChar(QChar::Nbsp) + u'w');
                             }},
                    EditCase{"paste over a selection across lines",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 14, 4);
                                 pasteText(e, QStringLiteral("\"p\":\r\n[") + kGrinning + u']');
                             }},
                    EditCase{"paste a long text over a selection",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 14, 4);
                                 pasteLongText(e);
                             }},
                    EditCase{"paste a long text at the end, then undo and redo it",
                             [](QPlainTextEdit& e) {
                                 e.moveCursor(QTextCursor::End);
                                 pasteLongText(e);
                                 e.undo();
                                 e.redo();
                             }},
                    EditCase{"cut a selection",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 10, 1);
                                 e.cut();
                             }},
                    EditCase{"type and delete characters beyond the BMP",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 5);
                                 typeText(e, kGrinning);
                                 typeText(e, kGrinning + QStringLiteral("\u00fc"));
                                 QTest::keyClick(&e, Qt::Key_Backspace);
                                 QTest::keyClick(&e, Qt::Key_Backspace);
                             }},
                    EditCase{"append at the end",
                             [](QPlainTextEdit& e) {
                                 e.moveCursor(QTextCursor::End);
                                 QTest::keyClick(&e, Qt::Key_Return);
                                 QTest::keyClicks(&e, QStringLiteral("ab"));
                             }},
                    EditCase{"delete at the start",
                             [](QPlainTextEdit& e) {
                                 e.moveCursor(QTextCursor::Start);
                                 QTest::keyClick(&e, Qt::Key_Delete);
                             }},
                    EditCase{"undo and redo",
                             [](QPlainTextEdit& e) {
                                 placeCaret(e, 4);
                                 QTest::keyClicks(&e, QStringLiteral("pq"));
                                 pasteText(e, QStringLiteral("1\n2\n"));
                                 e.undo();
                                 e.undo();
                                 e.redo();
                             }},
                    EditCase{"undo a deletion of everything",
                             [](QPlainTextEdit& e) {
                                 e.selectAll();
                                 QTest::keyClick(&e, Qt::Key_Delete);
                                 e.undo();
                             }}),
    [](const testing::TestParamInfo<EditCase>& info) {
        QString name = QString::fromLatin1(info.param.name);
        for (QChar& c : name) {
            if (!c.isLetterOrNumber()) {
                c = u'_';
            }
        }
        return name.toStdString();
    });

// A long paste goes in by slices, the view read-only meanwhile, and counts
// as one change when it is all in: one edit, one text, one undo step.
TEST(CodeViewTest, ALongPasteIsOneChangeOnceItIsAllIn) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    const QString start = QStringLiteral("[1, 2]");
    std::vector<QString> reported;
    std::vector<TextEdit> edits;
    view.setOnChanged([&](const QString& text) { reported.push_back(text); });
    view.setOnEdited([&](const TextEdit& edit) { edits.push_back(edit); });
    view.setText(start);
    view.show();
    view.editor()->setFocus();
    placeCaret(*view.editor(), 4, 1);

    pasteText(*view.editor(), longPaste());
    EXPECT_TRUE(view.isBusy());
    EXPECT_TRUE(view.editor()->isReadOnly());
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(edits.empty());
    ASSERT_TRUE(settle(view));

    const QString pasted = CodeView::readBack(longPaste());
    const QString expected = QStringLiteral("[") + pasted + QStringLiteral("2]");
    EXPECT_EQ(view.editor()->document()->toPlainText(), expected);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], expected);
    EXPECT_EQ(view.text(), expected);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].from, 1);
    EXPECT_EQ(edits[0].removed, 3);
    EXPECT_EQ(edits[0].added, pasted);
    EXPECT_FALSE(view.editor()->isReadOnly());
    // The caret after the pasted text, as after any paste.
    EXPECT_EQ(view.editor()->textCursor().position(), expected.size() - 2);

    view.editor()->undo();
    EXPECT_EQ(view.text(), start);
    EXPECT_EQ(reported.back(), start);
}

TEST(CodeViewTest, EditsAfterALineBreakTextGoBackToTheDocumentsText) {
    CodeView view(Grammar::Json);
    view.setEditable(true);
    QString reported;
    view.setOnChanged([&](const QString& text) { reported = text; });
    view.setText(QStringLiteral("[1,\r\n2]"));
    view.show();
    view.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(view.editor(), QStringLiteral("ab"));
    EXPECT_EQ(reported, QStringLiteral("[1,\n2]ab"));
    EXPECT_EQ(view.text(), QStringLiteral("[1,\n2]ab"));
}

// What a keystroke costs the listener is the keystroke: in a text of over a
// megabyte, each edit names the few characters changed, also where the
// document counts its closing separator in the change.
TEST(CodeViewTest, AKeystrokeIsReportedAsTheCharactersItChanged) {
    QString text = QStringLiteral("[\n");
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("  {\"id\": %1, \"name\": \"item %1\"},\n").arg(i);
    }
    text += QStringLiteral("  0\n]");
    CodeView view(Grammar::Json);
    view.setEditable(true);
    std::vector<TextEdit> edits;
    view.setOnEdited([&](const TextEdit& edit) { edits.push_back(edit); });
    view.resize(600, 300);
    view.show();
    view.setText(text);
    ASSERT_TRUE(settle(view));
    EXPECT_TRUE(edits.empty());
    QPlainTextEdit& editor = *view.editor();
    editor.setFocus();
    const int length = static_cast<int>(text.size());

    placeCaret(editor, 10);
    QTest::keyClick(&editor, Qt::Key_X);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Return);
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Y);
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_Z);
    const std::vector<TextEdit> expected{
        {10, 0, QStringLiteral("x")},         {10, 1, QString()},
        {10, 0, QStringLiteral("\n")},        {length + 1, 0, QStringLiteral("y")},
        {0, length + 2, QStringLiteral("z")},
    };
    ASSERT_EQ(edits.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(edits[i].from, expected[i].from) << i;
        EXPECT_EQ(edits[i].removed, expected[i].removed) << i;
        EXPECT_EQ(edits[i].added, expected[i].added) << i;
    }
    EXPECT_EQ(view.text(), QStringLiteral("z"));
}

// readBack() is the document's reading of a text, so edit positions counted
// in the document fit it; a text the document gives back as it is stays the
// very same string.
TEST(CodeViewTest, ReadBackIsHowTheDocumentGivesTheTextBack) {
    const QString texts[] = {
        QStringLiteral("{\"a\": [1, 2]}\n"),
        QStringLiteral("[1,\r\n2,\r\n3]"),
        QStringLiteral("[1,\r2]\r"),
        QStringLiteral("[\"a") + QChar(QChar::Nbsp) + QStringLiteral("b\"]"),
        QStringLiteral("1") + QChar(QChar::LineSeparator) + u'2' +
            QChar(QChar::ParagraphSeparator) + u'3',
        QStringLiteral("\r\n\r\n"),
        QString(),
    };
    for (const QString& text : texts) {
        CodeView view(Grammar::Json);
        view.setEditable(true);
        view.setText(text);
        EXPECT_EQ(CodeView::readBack(text), view.editor()->document()->toPlainText())
            << text.toStdString();
    }
    const QString plain = texts[0];
    EXPECT_EQ(CodeView::readBack(plain).constData(), plain.constData());
}

}  // namespace
