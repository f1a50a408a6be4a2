#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <vector>

#include "codeview/code_view.h"
#include "playground_test_support.h"
#include "test_http_server.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/http/json_text.h"

namespace {

// Every response view the application makes, as it is first polished (its
// editor is being shown), and how often each one settles after that.
class ResponseViewCounter : public QObject {
  public:
    ResponseViewCounter() { qApp->installEventFilter(this); }
    ~ResponseViewCounter() override { qApp->removeEventFilter(this); }

    int views() const { return static_cast<int>(views_.size()); }
    int settled() const { return *settled_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->objectName() == "ResponseView") {
            auto* view = static_cast<codeview::CodeView*>(watched);
            views_.push_back(view);
            connect(view, &codeview::CodeView::settled, this, [count = settled_] { ++*count; });
        }
        return false;
    }

  private:
    std::vector<QPointer<QObject>> views_;
    std::shared_ptr<int> settled_ = std::make_shared<int>(0);
};

class ApiPlaygroundReturnTest : public ::testing::Test, public ui_test::PlaygroundFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    void sendAndWait(const QString& path) {
        editor()->urlInput()->clear();
        QTest::keyClicks(editor()->urlInput(), server.url(path));
        ApiToolController& controller = editor()->controller();
        testing::internal::CaptureStdout();
        QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
        test_support::waitUntil([&] { return !controller.state().requestState(); }, 30000);
        testing::internal::GetCapturedStdout();
        waitForResponseView();
    }

    void waitForResponseView() {
        test_support::waitUntil(
            [&] {
                ui_test::settle();
                return editor() && !editor()->responseWidget()->isPrinting() &&
                       !editor()->responseWidget()->codeView()->isBusy();
            },
            30000);
    }

    TestHttpServer server;
};

QByteArray objectOfSize(qsizetype bytes) {
    QByteArray json = R"({"items":[)";
    for (int i = 0; json.size() < bytes; ++i) {
        json += R"({"id":)" + QByteArray::number(i) + R"(,"name":"item"},)";
    }
    json.chop(1);
    return json + "]}";
}

// Coming back to the playground shows the response of the tab selected
// before in one view, put in once: no editor is made for the tab the area
// showed before the stored tabs were read, only to be replaced at once.
TEST_F(ApiPlaygroundReturnTest, ComingBackShowsTheResponseOnce) {
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"small object", R"({"a":[1,2]})"},
        {"object printed aside", objectOfSize(4 * ResponseWidget::kPrintAsideFromChars)},
    };
    show(true, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/answer", {.body = c.body});
        open(0);
        ASSERT_TRUE(waitForHeaders(1));
        sendAndWait(QStringLiteral("/answer"));
        const QString pretty = prettyJsonObjectText(QString::fromUtf8(c.body));
        ASSERT_EQ(editor()->responseWidget()->codeView()->text(), pretty);
        open(4);

        ResponseViewCounter counter;
        open(0);
        ASSERT_TRUE(waitForHeaders(1));
        waitForResponseView();
        EXPECT_EQ(counter.views(), 1);
        EXPECT_EQ(editor()->responseWidget()->codeView()->text(), pretty);
        if (c.body.size() > ResponseWidget::kPrintAsideFromChars) {
            EXPECT_EQ(counter.settled(), 1);  // the view's own text goes in when it is shown
        }
    }
}

}  // namespace
