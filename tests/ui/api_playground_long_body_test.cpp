/*
 * Pastes a one-line minified JSON body of about 300,000 characters into the POST body editor,
 * which shows it as more than a thousand blocks, and then types into it, backspaces at a block's
 * edge, undoes and copies a range. A plain string model is kept beside the editor: each document
 * position is first turned into a text position through the editor's soft break map, and the model
 * is edited at that position. The shown text, the clipboard and the stored body must then all
 * equal the model. The whole run happens once in dark and once in light, saving a screenshot each
 * time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "codeview/code_view.h"
#include "codeview/long_line_editor.h"
#include "codeview/soft_break_map.h"
#include "playground_test_support.h"
#include "screenshot.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/state/api_playground_tool_content.h"

namespace {

using codeview::LongLineEditor;

// Minified JSON on one line, as it is pasted from a log or a browser.
QString minifiedJson(qsizetype chars) {
    QString s = QStringLiteral("{\"items\":[");
    // Items are appended until the string reaches at least `chars`, so the result can exceed it by
    // up to one item plus the closing "{}]}". Each item holds escaped quotes inside its name.
    for (int i = 0; s.size() < chars; ++i) {
        s += QStringLiteral("{\"id\":%1,\"name\":\"Item \\\"%1\\\"\",\"price\":%1.5,\"ok\":true},")
                 .arg(i);
    }
    // Every item ends with a comma, so a final empty object closes the array and keeps the JSON
    // valid.
    return s + QStringLiteral("{}]}");
}

// A request body of one long line, edited as a user does it: pasted, typed
// into, a character taken back at a piece's edge, undone, copied out. What
// the editor shows, what it copies and what the store holds is the text,
// never the pieces it is shown in.
class ApiPlaygroundLongBodyTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void enter(bool dark) {
        // ASSERT_NO_FATAL_FAILURE stops this helper too when the fixture's own enter fails.
        ASSERT_NO_FATAL_FAILURE(PlaygroundFixture::enter(dark));
        tab = selectedId();
        testing::internal::CaptureStdout();
        RequestTypeDropDown* methods = editor()->methodSelector();
        methods->setCurrentIndex(1);  // POST: the body editor shows
        emit methods->activated(1);
        ui_test::settle();
        testing::internal::GetCapturedStdout();
        // The body editor is visible only once the method is POST.
        ASSERT_TRUE(editor()->requestBody()->isVisible());
    }

    LongLineEditor* body() {
        return static_cast<LongLineEditor*>(editor()->requestBody()->codeView()->editor());
    }
    int plain(int documentPosition) {
        // A document position counts the breaks between the pieces the line is shown in; the plain
        // position is the same spot in the text alone.
        return body()->softBreaks()->plainPosition(documentPosition);
    }
    int blockStart(int n) { return body()->document()->findBlockByNumber(n).position(); }
    void placeCaret(int position, int anchor = -1) {
        QTextCursor cursor = body()->textCursor();
        // A negative anchor places a bare caret. Otherwise the selection runs from `anchor` to
        // `position`, with the caret at `position`.
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        body()->setTextCursor(cursor);
    }
    void keys(const std::function<void()>& press) {
        testing::internal::CaptureStdout();
        press();
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }

    QString shownBody() { return editor()->requestBody()->codeView()->text(); }
    QString storedBody() {
        // Pending body writes are flushed so that the store holds what was just typed.
        container.read(localDbProvider).flushBodyWrites();
        ui_test::settle();
        for (const ApiTool& t : ui_test::storedTabs(container)) {
            if (t.id() == tab) {
                return t.reqestBody();
            }
        }
        // Reached only when the tab's id is not among the stored tabs.
        ADD_FAILURE() << "the tab is not stored";
        return {};
    }

    std::int64_t tab = 0;
};

TEST_F(ApiPlaygroundLongBodyTest, AOneLineBodyIsEditedCopiedAndStoredAsItsText) {
    for (const bool dark : {true, false}) {
        enter(dark);
        const QString pasted = minifiedJson(300 * 1000);
        QString model = shownBody();
        body()->setFocus();
        // The caret goes to the end, so the paste appends to whatever body the editor already
        // held, which is where `model` starts from.
        body()->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(pasted);
        keys([&] { QTest::keySequence(body(), QKeySequence::Paste); });
        model += pasted;
        EXPECT_GT(body()->document()->blockCount(), 1000);

        const int typedAt = blockStart(3) + 7;
        // The plain position is taken before typing, since typing changes the pieces after it.
        const int plainTypedAt = plain(typedAt);
        placeCaret(typedAt);
        keys([&] { QTest::keyClicks(body(), QStringLiteral("7 ")); });
        model.insert(plainTypedAt, QStringLiteral("7 "));

        // Backspace at the start of a piece takes the character before it.
        const int edge = plain(blockStart(5));
        placeCaret(blockStart(5));
        keys([&] { QTest::keyClick(body(), Qt::Key_Backspace); });
        const QString beforeBackspace = model;
        model.remove(edge - 1, 1);
        EXPECT_EQ(shownBody(), model);
        keys([&] { QTest::keySequence(body(), QKeySequence::Undo); });
        // Undo restores the text from before the Backspace, so the model goes back to that copy.
        model = beforeBackspace;

        const int from = blockStart(2) + 3;
        const int to = blockStart(6) + 9;
        placeCaret(to, from);
        keys([&] { QTest::keySequence(body(), QKeySequence::Copy); });
        // The copied range is the plain text between the two mapped ends, without the breaks
        // between pieces.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  model.mid(plain(from), plain(to) - plain(from)));

        EXPECT_EQ(shownBody(), model);
        EXPECT_EQ(storedBody(), model);

        placeCaret(blockStart(4) + 2);
        body()->verticalScrollBar()->setValue(0);
        // The wait lets the selection fade finish so that the screenshot is steady.
        ui_test::runFor(NavigatorOption::selectionFadeMs + 50);
        saveScreenshot(*app, QString::fromLatin1(dark ? "api_playground_long_body_dark"
                                                      : "api_playground_long_body_light"));
    }
}

}  // namespace
