/*
 * Drives the playground's Headers section through its controls against a local TestHttpServer
 * whose /echo route answers with the request it got. The helpers open the folded section, type
 * into the trailing blank row as a user would, choose a method, and send by clicking Send and
 * waiting for the controller's request to finish. Tests check that the folded section leaves the
 * layout unchanged, how rows appear and disappear, that rows are stored in and reloaded from
 * LocalDb, which rows each method sends, how a name that cannot be sent is reported, and that many
 * rows scroll and the row being edited stays in view.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "playground_test_support.h"
#include "screenshot.h"
#include "shell/status_bar.h"
#include "shell/status_bar_controller.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_headers_section.h"
#include "tools/api_playground/editor/request_row.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/store/api_tool_headers.h"
#include "widgets/flat_button.h"
#include "widgets/icon_button.h"
#include "widgets/material_check_box.h"

namespace {

class ApiPlaygroundHeadersTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test there if the server cannot start, so no test sends to a
        // dead port.
        ASSERT_TRUE(server.start());
        server.route("/echo", {.echo = true});
    }

    RequestHeadersSection* section() { return editor()->headersSection(); }
    RequestSections* sections() { return editor()->sections(); }
    FlatButton* fold() { return sections()->foldButton(RequestSection::headers); }
    bool isOpen() { return sections()->isOpen(RequestSection::headers); }
    QList<RequestRow*> rows() { return section()->rowWidgets(); }

    void openSection() {
        // The fold button toggles the section, so it is clicked only when the section is closed; a
        // second click would fold it again.
        if (!isOpen()) {
            QTest::mouseClick(fold(), Qt::LeftButton);
            ui_test::settle();
        }
    }

    // Types a header into the empty last row, as the user does.
    void typeHeader(const QString& name, const QString& value) {
        // An ASSERT in a void helper only returns from the helper, so a test that calls this with
        // no blank last row goes on after the failure is recorded.
        RequestRow* last = rows().last();
        ASSERT_TRUE(last->isBlank());
        last->nameField()->setFocus();
        QTest::keyClicks(last->nameField(), name);
        last->valueField()->setFocus();
        QTest::keyClicks(last->valueField(), value);
        ui_test::settle();
    }

    void chooseMethod(RequestType type) {
        RequestTypeDropDown* methods = editor()->methodSelector();
        const int index = methods->findText(requestTypeText(type));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to reach the editor's handler; anything printed meanwhile is
        // captured and thrown away.
        testing::internal::CaptureStdout();
        methods->setCurrentIndex(index);
        emit methods->activated(index);
        testing::internal::GetCapturedStdout();
        ui_test::settle();
    }

    // Send is clicked on the URL of the test server, then the helper waits until the controller
    // holds no request state, so the response is in before the test reads it.
    void sendTo(const QString& path) {
        editor()->urlInput()->setText(server.url(path));
        ApiToolController& controller = editor()->controller();
        testing::internal::CaptureStdout();
        editor()->sendButton()->click();
        ui_test::settle();
        test_support::waitUntil([&] { return !controller.state().requestState(); });
        ui_test::settle();
        testing::internal::GetCapturedStdout();
    }

    RequestHeaders storedRows(std::int64_t tabId) {
        LocalDb& db = container.read(localDbProvider);
        // Pending writes are flushed first; without that a read could return rows from before the
        // last edit.
        db.flushBodyWrites();
        ui_test::settle();
        return test_support::await(db.getRequestHeaders(tabId));
    }

    QString statusMessage() { return container.read(statusBarController).message(); }

    // Top of `w` in the editor's coordinates.
    int topOf(QWidget* w) { return w->mapTo(editor(), QPoint(0, 0)).y(); }

    TestHttpServer server;
};

// Folded, the section is only its 20 px fold line, filling the gap between the request row and the
// next heading. That heading is the response heading under GET and the body heading under POST,
// and GET is chosen again so the next theme's pass starts from the same layout.
TEST_F(ApiPlaygroundHeadersTest, FoldedSectionKeepsTheScreenAsItWas) {
    for (const bool dark : {true, false}) {
        enter(dark);
        EXPECT_FALSE(isOpen());
        EXPECT_FALSE(rows().last()->isVisible());
        EXPECT_EQ(fold()->text(), "Headers");
        EXPECT_TRUE(sections()->copyAsDartButton()->isVisible());
        // The request row, then the 20 px gap (which the fold line fills),
        // then the next heading, as without the section.
        int rowBottom = 0;
        // The request row's bottom is the lowest bottom edge among the method selector, URL field
        // and Send button.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 editor()->methodSelector(), editor()->urlInput(), editor()->sendButton()}) {
            rowBottom = std::max(rowBottom, topOf(w) + w->height());
        }
        EXPECT_EQ(sections()->height(), 20);
        EXPECT_EQ(topOf(editor()->responseHeading()), rowBottom + 20);
        chooseMethod(RequestType::post);
        EXPECT_EQ(topOf(editor()->bodyHeading()), rowBottom + 20);
        chooseMethod(RequestType::get);
    }
}

// The section always ends in one blank row: filling it adds another, and clearing a filled row's
// name makes it the blank last row again. The title counts enabled rows: with Authorization
// enabled and X-Off unchecked it reads "Headers (1)".
TEST_F(ApiPlaygroundHeadersTest, TypingAddsRowsStoresThemAndTheyComeBack) {
    enter(true);
    const std::int64_t tab = selectedId();
    openSection();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows()[0]->isVisible());
    EXPECT_FALSE(rows()[0]->removeButton()->isVisible());

    typeHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer t0k3n"));
    ASSERT_EQ(rows().size(), 2);  // a new empty row appeared as the first was filled
    EXPECT_TRUE(rows()[1]->isBlank());
    EXPECT_TRUE(rows()[0]->removeButton()->isVisible());
    typeHeader(QStringLiteral("X-Off"), QStringLiteral("1"));
    QTest::mouseClick(rows()[1]->mark(), Qt::LeftButton);
    ui_test::settle();
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(fold()->text(), "Headers (1)");
    // A row emptied again becomes the empty last row; none piles up.
    typeHeader(QStringLiteral("X-Typo"), QString());
    // Typing only a name fills the row, so a new blank row appears (four rows); clearing that name
    // below takes the count back to three.
    ASSERT_EQ(rows().size(), 4);
    rows()[2]->nameField()->selectAll();
    QTest::keyClick(rows()[2]->nameField(), Qt::Key_Backspace);
    ui_test::settle();
    ASSERT_EQ(rows().size(), 3);
    EXPECT_TRUE(rows()[2]->isBlank());
    EXPECT_FALSE(rows()[2]->removeButton()->isVisible());

    // The stored list keeps unchecked rows with their flag false and never includes the trailing
    // blank row.
    const RequestHeaders typed = {{"Authorization", "Bearer t0k3n", true}, {"X-Off", "1", false}};
    EXPECT_EQ(storedRows(tab), typed);
    EXPECT_EQ(*editor()->content()->headers(), typed);

    // Leaving the playground and coming back loads the rows from the store.
    open(3);
    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    // A reloaded tab starts with the section folded, while the title still shows the stored count.
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(fold()->text(), "Headers (1)");
    EXPECT_EQ(section()->rows(), typed);
    ASSERT_EQ(rows().size(), 3);
    EXPECT_FALSE(rows()[1]->mark()->isChecked());

    // Removing a row stores the rest; closing the tab takes its rows along.
    openSection();
    QTest::mouseClick(rows()[0]->removeButton(), Qt::LeftButton);
    ui_test::settle();
    EXPECT_EQ(storedRows(tab), (RequestHeaders{{"X-Off", "1", false}}));
    // A second tab is opened first, so closing the first leaves one; closing it must remove both
    // its stored rows and its record in the headers table.
    pressAdd();
    ASSERT_TRUE(waitForHeaders(2));
    clickClose(headerOf(tab));
    ASSERT_TRUE(waitForHeaders(1));
    EXPECT_TRUE(storedRows(tab).isEmpty());
    EXPECT_FALSE(
        apiToolHeaders(*test_support::await(container.read(localDbProvider).openDB())).get(tab));
}

// For each method in kRequestTypes the echoed request must carry the enabled header and lack the
// unchecked one; the echoed headers are looked up by lower-case name.
TEST_F(ApiPlaygroundHeadersTest, EnabledRowsGoWithEveryMethodAndDisabledOnesDoNot) {
    enter(true);
    openSection();
    typeHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer abc"));
    typeHeader(QStringLiteral("X-Disabled"), QStringLiteral("no"));
    QTest::mouseClick(rows()[1]->mark(), Qt::LeftButton);
    for (const RequestType type : kRequestTypes) {
        SCOPED_TRACE(requestTypeText(type).toStdString());
        chooseMethod(type);
        sendTo(QStringLiteral("/echo"));
        ASSERT_FALSE(server.requests().isEmpty());
        const ReceivedRequest& received = server.requests().last();
        EXPECT_EQ(received.method, requestTypeText(type).toLatin1());
        EXPECT_EQ(received.headers.value("authorization"), "Bearer abc");
        EXPECT_FALSE(received.headers.contains("x-disabled"));
        EXPECT_EQ(statusMessage(), "OK");
    }
}

TEST_F(ApiPlaygroundHeadersTest, ARowThatCannotBeSentIsNamedOnTheStatusBar) {
    enter(true);
    openSection();
    // A name containing a space is not a valid header name, so that row is left out, while the
    // rows after it are still sent.
    typeHeader(QStringLiteral("Bad Name"), QStringLiteral("1"));
    typeHeader(QStringLiteral("X-Good"), QStringLiteral("2"));
    sendTo(QStringLiteral("/echo"));
    const ReceivedRequest& received = server.requests().last();
    EXPECT_EQ(received.headers.value("x-good"), "2");
    EXPECT_FALSE(received.headers.contains("bad name"));
    EXPECT_EQ(statusMessage(), "Headers not sent: \"Bad Name\" is not a header name");
    // The status bar's label shows the same message the controller holds.
    EXPECT_EQ(app->statusBar()->messageLabel()->text(), statusMessage());
}

TEST_F(ApiPlaygroundHeadersTest, ManyRowsScrollInsteadOfPushingTheResponseOut) {
    enter(true);
    openSection();
    // Eight filled rows plus the blank one make nine.
    for (int i = 0; i < 8; ++i) {
        typeHeader(QStringLiteral("X-Row-%1").arg(i), QStringLiteral("v"));
    }
    ASSERT_EQ(rows().size(), 9);
    for (const RequestType type : {RequestType::get, RequestType::post}) {
        SCOPED_TRACE(requestTypeText(type).toStdString());
        chooseMethod(type);
        // Waiting for the panel animation plus a margin lets the sizes settle before they are
        // measured.
        ui_test::runFor(ApiPlaygroundTool::panelAnimationMs + 50);
        QWidget* response = editor()->responseWidget();
        // Inside the editor's 20 px bottom margin, at most half the window's
        // height and never less than a useful one.
        EXPECT_LE(topOf(response) + response->height(), editor()->height() - 20);
        EXPECT_LE(response->height(), app->height() / 2);
        EXPECT_GE(response->height(), 100);
        if (type == RequestType::post) {
            EXPECT_GE(editor()->requestBody()->height(), 40);
        }
        // The newest rows are reached by scrolling.
        EXPECT_LT(section()->height(), 9 * RequestRow::rowHeight);
    }
}

// Whether `row` lies wholly inside the part of the rows' list on screen.
bool rowInView(RequestRow* row) {
    // Relies on each row sitting in a content widget whose parent is the viewport that clips the
    // list.
    QWidget* viewport = row->parentWidget()->parentWidget();
    const QRect shown(row->mapTo(viewport, QPoint(0, 0)), row->size());
    return row->isVisible() && viewport->rect().contains(shown);
}

// In a tab with a body the rows once had one row's height: the add row sat
// behind a scroll bar and Tab went to rows out of sight.
TEST_F(ApiPlaygroundHeadersTest, EveryRowBeingEditedIsInViewInATabWithABody) {
    // The POST pass uses the tab present after entering; the other methods each get a new tab, and
    // `tabs` counts the headers to wait for.
    enter(true);
    int tabs = 1;
    for (const RequestType type : {RequestType::post, RequestType::patch, RequestType::delete_}) {
        SCOPED_TRACE(requestTypeText(type).toStdString());
        if (type != RequestType::post) {
            pressAdd();  // a fresh tab, its one row empty
            ASSERT_TRUE(waitForHeaders(++tabs));
            ui_test::settle();
        }
        chooseMethod(type);
        openSection();
        ASSERT_EQ(rows().size(), 1);
        for (int i = 0; i < 3; ++i) {
            typeHeader(QStringLiteral("X-Row-%1").arg(i), QStringLiteral("v"));
        }
        ui_test::runFor(ApiPlaygroundTool::panelAnimationMs + 50);
        // Three rows and the add row: all on screen at once.
        for (RequestRow* row : rows()) {
            EXPECT_TRUE(rowInView(row));
        }
        EXPECT_GE(editor()->requestBody()->height(), 40);
        EXPECT_GE(editor()->responseWidget()->height(), 100);
        // More rows than fit: the one with the focus is brought into view.
        for (int i = 3; i < 8; ++i) {
            typeHeader(QStringLiteral("X-Row-%1").arg(i), QStringLiteral("v"));
            // The row typed in and the new add row below it.
            EXPECT_TRUE(rowInView(rows()[rows().size() - 2])) << i;
            EXPECT_TRUE(rowInView(rows().last())) << i;
        }
        rows().first()->nameField()->setFocus();
        ui_test::settle();
        for (RequestRow* row : rows()) {
            // Before each Tab the focused row must be in view; after it, whichever row holds the
            // new focus widget must be in view too.
            EXPECT_TRUE(rowInView(row) || !row->nameField()->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ui_test::settle();
            QWidget* focus = QApplication::focusWidget();
            for (RequestRow* other : rows()) {
                if (other->isAncestorOf(focus)) {
                    EXPECT_TRUE(rowInView(other));
                }
            }
        }
        if (type == RequestType::post) {
            saveScreenshot(*app, QStringLiteral("api_playground_headers_post_dark"));
        }
    }
}

TEST_F(ApiPlaygroundHeadersTest, OpenSectionScreenshots) {
    for (const bool dark : {true, false}) {
        enter(dark);
        openSection();
        // Rows are typed only when the section holds just its blank row, so a later pass does not
        // add them a second time.
        if (rows().size() == 1) {
            typeHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer eyJhbGciOi"));
            typeHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
            QTest::mouseClick(rows()[1]->mark(), Qt::LeftButton);
        }
        // An answer first, so that its details line shows beside "Response".
        sendTo(QStringLiteral("/echo"));
        rows().last()->nameField()->setFocus();
        // Waiting past the selection fade keeps the colour check and the screenshot from catching
        // a fade midway.
        ui_test::runFor(NavigatorOption::selectionFadeMs + 50);
        EXPECT_TRUE(rows().last()->isVisible());
        EXPECT_EQ(rows()[0]->mark()->shownColor(), QColor(0xFF2196F3));
        saveScreenshot(*app, QString::fromLatin1(dark ? "api_playground_headers_dark"
                                                      : "api_playground_headers_light"));
    }
}

}  // namespace
