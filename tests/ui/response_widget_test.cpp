#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <string>

#include "await_task.h"
#include "codeview/code_view.h"
#include "codeview/row_view.h"
#include "provider/provider_container.h"
#include "screenshot.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/http/json_text.h"

namespace {

// A compact JSON object of at least `chars` characters whose first member
// tells it apart from others of its size.
QString bigObject(int mark, qsizetype chars) {
    QString json = QStringLiteral("{\"mark\":%1,\"items\":[").arg(mark);
    for (int i = 0; json.size() < chars; ++i) {
        json += QStringLiteral("{\"id\":%1,\"name\":\"item %1\"},").arg(i);
    }
    json.chop(1);
    json += QStringLiteral("]}");
    return json;
}

ApiToolState answered(const QString& response) {
    return ApiToolState(false, RequestType::get, response);
}

// Runs the event loop until the view shows the last response set.
bool waitForPrint(ResponseWidget& widget) {
    return test_support::waitUntil(
        [&] { return !widget.isPrinting() && !widget.codeView()->isBusy(); }, 30000);
}

constexpr qsizetype kLarge = 2 * ResponseWidget::kPrintAsideFromChars;

class ResponseWidgetTest : public ::testing::Test {
  protected:
    provider::ProviderContainer container;
};

TEST_F(ResponseWidgetTest, ALargeObjectIsPrintedAsideThenShownPretty) {
    ResponseWidget widget(container);
    const QString response = bigObject(1, kLarge);
    widget.setRequestState(answered(response));
    // Nothing of an older text while the print runs.
    EXPECT_TRUE(widget.isPrinting());
    ASSERT_TRUE(waitForPrint(widget));
    const QString shown = widget.codeView()->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("{\n  \"mark\": 1,\n  \"items\": [\n    {\n")));
    EXPECT_EQ(shown, prettyJsonObjectText(response));
}

// A newer response set while an older one is still being printed is what
// stays on screen, whichever of the two is done first.
struct ReplaceCase {
    const char* name;
    QString newer;
    QString shown;
};

class ResponseWidgetReplaceTest : public ResponseWidgetTest,
                                  public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ResponseWidgetReplaceTest, TheNewerResponseStays) {
    ResponseWidget widget(container);
    widget.setRequestState(answered(bigObject(1, 4 * kLarge)));
    ASSERT_TRUE(widget.isPrinting());
    widget.setRequestState(answered(GetParam().newer));
    ASSERT_TRUE(waitForPrint(widget));
    // Every print started is done, and its result delivered or dropped.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForPrint(widget));
    EXPECT_EQ(widget.codeView()->text(), GetParam().shown) << GetParam().name;
}

const QString kNewerLarge = bigObject(2, kLarge);
const QString kLargeArray = QStringLiteral("[") + bigObject(3, kLarge) + QStringLiteral("]");

INSTANTIATE_TEST_SUITE_P(
    Responses, ResponseWidgetReplaceTest,
    testing::Values(ReplaceCase{"large object", kNewerLarge, prettyJsonObjectText(kNewerLarge)},
                    ReplaceCase{"small object", QStringLiteral("{\"a\":[1,2]}"),
                                QStringLiteral("{\n  \"a\": [\n    1,\n    2\n  ]\n}")},
                    ReplaceCase{"large array", kLargeArray, QString()},
                    ReplaceCase{"text", QStringLiteral("\"plain\""), QString()}),
    [](const testing::TestParamInfo<ReplaceCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ResponseWidgetTest, AViewClosedWhileItsResponseIsPrintedIsLeftAlone) {
    auto widget = std::make_unique<ResponseWidget>(container);
    QPointer<codeview::CodeView> view = widget->codeView();
    widget->setRequestState(answered(bigObject(1, 4 * kLarge)));
    ASSERT_TRUE(widget->isPrinting());
    widget.reset();
    EXPECT_TRUE(view.isNull());
    // The print ends with nobody waiting for it; its result goes nowhere.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // A new view is untouched by it.
    ResponseWidget next(container);
    next.setRequestState(answered(QStringLiteral("{\"b\":true}")));
    QCoreApplication::processEvents();
    EXPECT_EQ(next.codeView()->text(), QStringLiteral("{\n  \"b\": true\n}"));
}

// Printed and built aside, the newer response's document replaces the older
// one's even when that one is done and waits to be shown.
TEST_F(ResponseWidgetTest, ADocumentBuiltForAnOlderResponseIsNotShown) {
    for (const QString& newer : {bigObject(2, kLarge), QStringLiteral("{\"b\":true}")}) {
        ResponseWidget widget(container);
        widget.setRequestState(answered(bigObject(1, 4 * kLarge)));
        // The print and its document are done; their result is not delivered yet.
        QThreadPool::globalInstance()->waitForDone();
        widget.setRequestState(answered(newer));
        ASSERT_TRUE(waitForPrint(widget));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(widget.codeView()->text(), prettyJsonObjectText(newer));
        EXPECT_EQ(widget.shownPrettyText(newer.toUtf8()), prettyJsonObjectText(newer));
    }
}

TEST_F(ResponseWidgetTest, AViewClosedWithItsDocumentBuiltIsLeftAlone) {
    auto widget = std::make_unique<ResponseWidget>(container);
    widget->setRequestState(answered(bigObject(1, 4 * kLarge)));
    QThreadPool::globalInstance()->waitForDone();
    widget.reset();
    // The result arrives for nobody; its document is deleted unseen.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResponseWidget next(container);
    next.setRequestState(answered(QStringLiteral("{\"b\":true}")));
    EXPECT_EQ(next.codeView()->text(), QStringLiteral("{\n  \"b\": true\n}"));
}

// A huge response, a small one and the huge one again: each shown whole,
// the huge one with its lines sharing blocks and coloured where it is scrolled.
TEST_F(ResponseWidgetTest, AHugeResponseThenASmallOneThenTheHugeAgain) {
    ResponseWidget widget(container);
    widget.resize(880, 320);
    widget.show();
    const QString huge = bigObject(7, 2000 * 1000);
    const QString pretty = prettyJsonObjectText(huge);
    const qsizetype lines = pretty.count(u'\n') + 1;
    for (const QString& response : {huge, QStringLiteral("{\"small\":1}"), huge}) {
        widget.setRequestState(answered(response));
        ASSERT_TRUE(waitForPrint(widget));
        EXPECT_EQ(widget.shownPrettyText(response.toUtf8()), prettyJsonObjectText(response));
    }
    QTextDocument& doc = *widget.codeView()->editor()->document();
    EXPECT_EQ(doc.lineCount(), lines);
    EXPECT_LE(doc.blockCount(), lines / codeview::CodeView::kLinesPerBlock + 1);
    QScrollBar* bar = widget.codeView()->editor()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    saveScreenshot(widget, QStringLiteral("response_view_huge_middle_dark"));
}

// A response of kRowsFromBytes or more is shown row by row: the same pretty
// text, copied whole by Select All and Copy. Among other answers each step
// shows its own exchange, and the huge response shown again takes no second
// pass over it.
TEST_F(ResponseWidgetTest, AResponseOfManyMegabytesIsShownInRowsAmongOthers) {
    ResponseWidget widget(container);
    widget.resize(880, 320);
    widget.show();
    const QString huge = bigObject(9, ResponseWidget::kRowsFromBytes + 1000);
    const QString pretty = prettyJsonObjectText(huge);
    const ApiToolState hugeState = answered(huge);
    const ApiToolState failedAfterHuge =
        hugeState.withAnswer(ResponseDetails{404, QStringLiteral("Not Found"), 3, 16, {}},
                             QStringLiteral("{\"error\":\"gone\"}"));
    struct Step {
        const char* name;
        ApiToolState state;
        QString shown;
        bool inRows;
    };
    const Step steps[] = {
        {"huge", hugeState, pretty, true},
        {"small", answered(QStringLiteral("{\"small\":1}")), QStringLiteral("{\n  \"small\": 1\n}"),
         false},
        {"huge again", hugeState, pretty, true},
        {"failure after the huge", failedAfterHuge, QStringLiteral("{\n  \"error\": \"gone\"\n}"),
         false},
        {"the huge once more", hugeState, pretty, true},
    };
    bool seen = false;
    for (const Step& step : steps) {
        widget.setRequestState(step.state);
        if (step.inRows && seen) {
            // Its rows were worked out when it was first shown: at once.
            EXPECT_FALSE(widget.isPrinting()) << step.name;
        }
        seen = seen || step.inRows;
        ASSERT_TRUE(waitForPrint(widget)) << step.name;
        codeview::CodeView* view = widget.codeView();
        EXPECT_EQ(view->rowView() != nullptr, step.inRows) << step.name;
        EXPECT_EQ(view->editor()->isVisible(), !step.inRows) << step.name;
        EXPECT_EQ(view->text(), step.shown) << step.name;
    }
    codeview::RowView* rows = widget.codeView()->rowView();
    ASSERT_NE(rows, nullptr);
    rows->selectAll();
    rows->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), pretty);
    EXPECT_EQ(widget.shownPrettyText(huge.toUtf8()), pretty);
    rows->scrollToRow(rows->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    saveScreenshot(widget, QStringLiteral("response_view_rows_middle_dark"));
}

}  // namespace
