/*
 * Widget tests of the response headers list inside the full application, against a local HTTP
 * server whose routes set each response's body and extra headers. Each test enters the playground,
 * routes a path, then sendAndOpen types the URL, sends, waits for the request to finish and opens
 * the headers panel. expectWholeRows then checks that no visible row is cut off by the viewport,
 * and that the viewport height is a whole number of rows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include "playground_test_support.h"
#include "screenshot.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/response_headers_list.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The response headers under the details line, in the whole application:
// whatever the answer and the window, the rows shown are whole.
class ResponseHeadersListTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    // Runs after PlaygroundFixture's constructor, so the store is already empty and the App built
    // when the server starts.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Sends to `path` and opens the headers list.
    void sendAndOpen(const QString& path) {
        editor()->urlInput()->clear();
        // The URL field is cleared first, so typing replaces the previous case's address instead
        // of appending to it.
        QTest::keyClicks(editor()->urlInput(), server.url(path));
        ApiToolController& controller = editor()->controller();
        // Output written to stdout during the send is captured and thrown away on the next line.
        testing::internal::CaptureStdout();
        QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
        // Waits up to 30000 for requestState() to turn false; the wait's result is not checked.
        test_support::waitUntil([&] { return !controller.state().requestState(); }, 30000);
        testing::internal::GetCapturedStdout();
        ui_test::settle();
        // Clicked only when unchecked, so a second send keeps the panel open instead of closing
        // it.
        if (!editor()->headersToggle()->isChecked()) {
            QTest::mouseClick(editor()->headersToggle(), Qt::LeftButton);
        }
        // Lets the panel animation finish, plus 50, so sizes are read at their final values.
        ui_test::runFor(ApiPlaygroundTool::panelAnimationMs + 50);
    }

    ResponseHeadersList* list() const { return editor()->headersList(); }

    // Every row that shows in the viewport, at the list's scroll position now,
    // lies wholly inside it. Returns how many rows show.
    int expectWholeRows(const std::string& where) {
        const QRect viewport = list()->viewport()->rect();
        int shown = 0;
        for (int row = 0; row < list()->rowCount(); ++row) {
            // A row's extent is the union of its name and value cells.
            const QRect cells = list()
                                    ->visualRect(list()->model()->index(row, 0))
                                    .united(list()->visualRect(list()->model()->index(row, 1)));
            // Rows wholly outside the viewport are not counted; one that overlaps it must lie
            // entirely inside.
            if (!cells.intersects(viewport)) {
                continue;
            }
            ++shown;
            EXPECT_TRUE(viewport.contains(cells))
                << where << ": row " << row << " at " << cells.y() << "+" << cells.height()
                << " in a viewport of " << viewport.height();
        }
        // The viewport must hold an exact number of rows, so no partial row can show at any scroll
        // offset.
        EXPECT_EQ(viewport.height() % list()->rowPixels(), 0) << where;
        return shown;
    }

    TestHttpServer server;
};

// The server's response already carries three headers: 37 extra ones make 40 rows, as the "forty
// headers" cases assume.
Headers numberedHeaders(int count) {
    Headers headers;
    for (int i = 1; i <= count; ++i) {
        headers.append({"X-Header-" + QByteArray::number(i), "value " + QByteArray::number(i)});
    }
    return headers;
}

QByteArray longValue() {
    QByteArray value;
    // Appends "token0;", "token1;" and so on (7 characters at first) until at least 2000 are
    // reached, then cuts to exactly 2000.
    for (int i = 0; value.size() < 2000; ++i) {
        value += "token" + QByteArray::number(i) + ";";
    }
    return value.left(2000);
}

// At every scroll position, in the full window and in a short one.
TEST_F(ResponseHeadersListTest, EveryShownRowIsWholeAtEveryScrollPosition) {
    struct Case {
        const char* name;
        Headers extra;
        int windowHeight;
    };
    const std::vector<Case> cases = {
        {"three headers", {}, 700},
        {"forty headers", numberedHeaders(37), 700},
        {"forty headers, short window", numberedHeaders(37), 520},
        {"a 2000-character value", {{"X-Long", longValue()}}, 700},
    };
    show(true, 4);
    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    for (const Case& c : cases) {
        app->resize(1100, c.windowHeight);
        server.route("/h", {.body = R"({"a":1})", .extraHeaders = c.extra});
        sendAndOpen(QStringLiteral("/h"));
        ASSERT_TRUE(list()->isVisible()) << c.name;
        const int rows = list()->rowCount();
        ASSERT_GE(rows, 3) << c.name;

        // As high as its rows up to the most it shows, and at most half the
        // panel, then it scrolls.
        const int shown = expectWholeRows(c.name);
        EXPECT_EQ(shown, list()->rowsShown()) << c.name;
        // At height 700 the list shows up to kMostRowsShown rows; at 520 the half-panel limit
        // forces fewer, but at least one.
        if (c.windowHeight == 700) {
            EXPECT_EQ(shown, std::min(rows, ResponseHeadersList::kMostRowsShown)) << c.name;
        } else {
            EXPECT_GE(shown, 1) << c.name;
            EXPECT_LT(shown, ResponseHeadersList::kMostRowsShown) << c.name;
        }
        EXPECT_LE(list()->height(), list()->parentWidget()->height() / 2) << c.name;
        // The scrollbar shows exactly when some rows are hidden.
        EXPECT_EQ(list()->verticalScrollBar()->isVisible(), rows > shown) << c.name;
        QScrollBar* bar = list()->verticalScrollBar();
        // Steps through every scrollbar value; each position must still show the same number of
        // whole rows.
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            ui_test::settle();
            EXPECT_EQ(
                expectWholeRows(std::string(c.name) + " scrolled to " + std::to_string(value)),
                shown);
        }
        bar->setValue(bar->maximum());
        ui_test::settle();
        // The last row's value cell must be fully visible at the maximum scroll position.
        EXPECT_TRUE(list()->viewport()->rect().contains(
            list()->visualRect(list()->model()->index(rows - 1, 1))))
            << c.name << ": the last row can be reached";
    }
    // Restores the default height for the tests that follow.
    app->resize(1100, 700);
}

// A value longer than its cell ends in an ellipsis; the tooltip and a copy
// give it whole. A value that fits has no tooltip.
TEST_F(ResponseHeadersListTest, ALongValueIsElidedWithItsWholeTextInTheTooltipAndTheCopy) {
    const QByteArray value = longValue();
    show(true, 4);
    open(0);
    ASSERT_TRUE(waitForHeaders(1));
    server.route("/long", {.body = R"({"a":1})", .extraHeaders = {{"X-Long", value}}});
    sendAndOpen(QStringLiteral("/long"));
    int longRow = -1;
    // No break: if several rows were named X-Long, the last one would be used.
    for (int row = 0; row < list()->rowCount(); ++row) {
        if (list()->item(row, 0)->text() == QStringLiteral("X-Long")) {
            longRow = row;
        }
    }
    ASSERT_GE(longRow, 0);
    const QModelIndex cell = list()->model()->index(longRow, 1);
    const QString tip = list()->toolTipOf(cell);
    // The tooltip is the whole value broken into lines: with the line breaks removed, it equals
    // the value.
    EXPECT_EQ(QString(tip).remove(u'\n'), QString::fromLatin1(value));
    for (const QString& line : tip.split(u'\n')) {
        EXPECT_LE(line.size(), ResponseHeadersList::kToolTipLineChars);
    }
    // The first row's name cell fits, so it gets no tooltip.
    EXPECT_TRUE(list()->toolTipOf(list()->model()->index(0, 0)).isEmpty());

    // Through the event the pointer resting on the cell sends.
    list()->scrollTo(cell);
    ui_test::settle();
    const QPoint at = list()->visualRect(cell).center();
    // Sends the same tooltip event the viewport gets when the pointer rests there, with local and
    // global positions.
    QHelpEvent help(QEvent::ToolTip, at, list()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list()->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), tip);
    QToolTip::hideText();

    // The click selects the cell, and the clipboard is cleared, so the text read back can only
    // come from this copy.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(list(), QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(value));
}

TEST_F(ResponseHeadersListTest, ManyAndLongHeadersScreenshots) {
    Headers extra = numberedHeaders(36);
    // Puts the long header second among the extra ones, so it shows among the first rows.
    extra.insert(1, {"X-Long", longValue()});
    server.route("/many", {.body = R"({"a":1})", .extraHeaders = extra});
    for (bool dark : {true, false}) {
        show(dark, 4);
        open(0);
        ASSERT_TRUE(waitForHeaders(1));
        sendAndOpen(QStringLiteral("/many"));
        EXPECT_EQ(list()->rowCount(), 40);
        expectWholeRows(dark ? "dark" : "light");
        // Waits for the navigator's selection fade, plus 50, so the screenshot is not taken
        // mid-fade.
        ui_test::runFor(NavigatorOption::selectionFadeMs + 50);
        saveScreenshot(*app, dark ? QStringLiteral("api_playground_many_headers_dark")
                                  : QStringLiteral("api_playground_many_headers_light"));
    }
}

}  // namespace
