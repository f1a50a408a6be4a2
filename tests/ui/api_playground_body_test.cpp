// The body editor and the store: whatever the user does to the body (types,
// deletes, pastes, undoes, in any script, from a body with Windows line
// breaks), the stored body becomes the editor's text, though only the edits
// go to the store; and every reader of the body gets the text as typed.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <functional>

#include "codeview/code_view.h"
#include "playground_test_support.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "widgets/flat_button.h"

namespace {

const QString kGrinning = QString::fromUtf8("\xF0\x9F\x98\x80");  // a surrogate pair

class ApiPlaygroundBodyTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    // Stores a POST tab (its body editor shows) with this body; returns its id.
    std::int64_t storeTab(const QString& body) {
        ApiTool tab = ApiTool::newTab().copyWith(body, RequestType::post);
        return test_support::await(container.read(localDbProvider).addApiToolInstance(tab));
    }

    QPlainTextEdit* bodyEditor() { return editor()->requestBody()->codeView()->editor(); }

    QString storedBody(std::int64_t id) {
        container.read(localDbProvider).flushBodyWrites();
        ui_test::settle();
        for (const ApiTool& t : ui_test::storedTabs(container)) {
            if (t.id() == id) {
                return t.reqestBody();
            }
        }
        ADD_FAILURE() << "tab " << id << " is not stored";
        return {};
    }
};

void placeCaret(QPlainTextEdit& editor, int position, int anchor = -1) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void paste(QPlainTextEdit& editor, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(&editor, QKeySequence::Paste);
}

// A key press that types `text` whole, as an input method sends it.
void type(QPlainTextEdit& editor, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, text, Qt::NoModifier);
}

struct BodyCase {
    const char* name;
    QString stored;  // the tab's body before the edits
    std::function<void(QPlainTextEdit&)> edit;
};

const BodyCase kBodyCases[] = {
    {"type into a line", QStringLiteral("{\n  \"a\": 1\n}"),
     [](QPlainTextEdit& e) {
         placeCaret(e, 9);
         QTest::keyClicks(&e, QStringLiteral("2, \"b\": 3"));
     }},
    {"delete and backspace", QStringLiteral("{\n  \"abc\": [1, 2, 3]\n}"),
     [](QPlainTextEdit& e) {
         placeCaret(e, 6);
         QTest::keyClick(&e, Qt::Key_Delete);
         QTest::keyClick(&e, Qt::Key_Backspace);
         e.moveCursor(QTextCursor::End);
         QTest::keyClick(&e, Qt::Key_Backspace);
     }},
    {"replace a selection across lines", QStringLiteral("[\n  1,\n  2,\n  3\n]"),
     [](QPlainTextEdit& e) {
         placeCaret(e, 10, 3);
         QTest::keyClicks(&e, QStringLiteral("9"));
     }},
    {"paste lines with CRLF and a no-break space", QStringLiteral("{}"),
     [](QPlainTextEdit& e) {
         placeCaret(e, 1);
         paste(e, QStringLiteral("\r\n  \"a\":") + QChar(QChar::Nbsp) + QStringLiteral("1\r\n"));
     }},
    {"undo and redo", QStringLiteral("{\"n\": 0}"),
     [](QPlainTextEdit& e) {
         placeCaret(e, 6, 7);
         QTest::keyClicks(&e, QStringLiteral("42"));
         paste(e, QStringLiteral(", \"m\": [\n]"));
         QTest::keySequence(&e, QKeySequence::Undo);
         QTest::keySequence(&e, QKeySequence::Undo);
         QTest::keySequence(&e, QKeySequence::Redo);
     }},
    {"accents and characters beyond the BMP",
     QStringLiteral("{\"name\": \"Zo\u00eb ") + kGrinning + QStringLiteral("\"}"),
     [](QPlainTextEdit& e) {
         e.moveCursor(QTextCursor::End);
         e.moveCursor(QTextCursor::Left);
         e.moveCursor(QTextCursor::Left);
         type(e, kGrinning + QStringLiteral("\u4e2d\u00e9"));
         QTest::keyClick(&e, Qt::Key_Backspace);
         placeCaret(e, 16);  // after the stored pair
         QTest::keyClick(&e, Qt::Key_Backspace);
     }},
    {"a stored body with Windows line breaks",
     QStringLiteral("{\r\n  \"a\": 1,\r\n  \"b\": 2\r\n}"),
     [](QPlainTextEdit& e) {
         placeCaret(e, e.document()->findBlockByNumber(2).position() + 3);
         QTest::keyClicks(&e, QStringLiteral("x"));
         QTest::keyClick(&e, Qt::Key_Return);
     }},
    {"everything deleted", QStringLiteral("[1, 2]"),
     [](QPlainTextEdit& e) {
         e.selectAll();
         QTest::keyClick(&e, Qt::Key_Delete);
     }},
    {"cut and paste back elsewhere", QStringLiteral("{\"a\": 1, \"b\": 2}"),
     [](QPlainTextEdit& e) {
         placeCaret(e, 9, 1);
         QTest::keySequence(&e, QKeySequence::Cut);
         e.moveCursor(QTextCursor::End);
         e.moveCursor(QTextCursor::Left);
         QTest::keyClicks(&e, QStringLiteral(", "));
         QTest::keySequence(&e, QKeySequence::Paste);
     }},
};

TEST_F(ApiPlaygroundBodyTest, TheStoredBodyIsTheEditorsTextAfterEveryKindOfEdit) {
    for (const BodyCase& c : kBodyCases) {
        show(true, 2);  // entering the playground again makes editors from the store
        ui_test::emptyStore(container);
        const std::int64_t id = storeTab(c.stored);
        open(0);
        ASSERT_TRUE(waitForHeaders(1)) << c.name;
        ASSERT_EQ(selectedId(), id) << c.name;
        QPlainTextEdit* body = bodyEditor();
        ASSERT_EQ(body->document()->toPlainText(), codeview::CodeView::readBack(c.stored))
            << c.name;
        body->setFocus();
        c.edit(*body);
        const QString shown = body->document()->toPlainText();
        EXPECT_NE(shown, codeview::CodeView::readBack(c.stored)) << c.name;  // it did change
        EXPECT_EQ(storedBody(id), shown) << c.name;
        EXPECT_EQ(editor()->content()->reqestBody(), shown) << c.name;
    }
}

// Edits of two tabs waiting together for the writer (a large body keeps it
// busy), with the tabs switched between: each tab's stored body is its own
// text, and a tab shown again shows what was typed into it.
TEST_F(ApiPlaygroundBodyTest, SwitchingTabsWhileEditsWaitKeepsEachTabsBody) {
    QString items;
    for (int i = 0; i < 50000; ++i) {
        items += QStringLiteral("\n  \"item %1 of the large body\",").arg(i, 5);
    }
    items += QStringLiteral("\n  0\n]");
    const QString large = u'[' + items;
    const std::int64_t first = storeTab(large);
    const std::int64_t second = storeTab(QStringLiteral("{}"));
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(2));
    ASSERT_EQ(selectedId(), first);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return !editor()->requestBody()->codeView()->isBusy(); }, 20000));

    bodyEditor()->setFocus();
    placeCaret(*bodyEditor(), 1);
    QTest::keyClicks(bodyEditor(), QStringLiteral("1,"));
    clickTab(headerOf(second));
    bodyEditor()->setFocus();
    placeCaret(*bodyEditor(), 1);
    QTest::keyClicks(bodyEditor(), QStringLiteral("\"k\": true"));
    clickTab(headerOf(first));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return !editor()->requestBody()->codeView()->isBusy(); }, 20000));
    const QString firstTyped = QStringLiteral("[1,") + items;
    EXPECT_EQ(editor()->requestBody()->text(), firstTyped);
    bodyEditor()->setFocus();
    bodyEditor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(bodyEditor(), QStringLiteral(" "));

    EXPECT_EQ(storedBody(first), firstTyped + u' ');
    EXPECT_EQ(storedBody(second), QStringLiteral("{\"k\": true}"));
    EXPECT_EQ(tabMap().editorOf(second)->reqestBody(), QStringLiteral("{\"k\": true}"));
}

// Copy as Dart, like Send, takes the body as typed from the editor.
TEST_F(ApiPlaygroundBodyTest, CopyAsDartTakesTheBodyAsTyped) {
    storeTab(QStringLiteral("{}"));
    show(true, 0);
    ASSERT_TRUE(waitForHeaders(1));
    bodyEditor()->setFocus();
    placeCaret(*bodyEditor(), 1);
    QTest::keyClicks(bodyEditor(), QStringLiteral("\"typed\": 1"));
    editor()->urlInput()->setText(QStringLiteral("https://x.io/items"));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(editor()->sections()->copyAsDartButton(), Qt::LeftButton);
    ui_test::settle();
    const QString code = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(code.contains(QStringLiteral("body: utf8.encode('{\"typed\": 1}')")))
        << code.toStdString();
}

}  // namespace
