#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "provider/consumer_widget.h"
#include "tools/api_playground/state/api_tool_state.h"

class CircularProgressIndicator;
class QFrame;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace codeview {
class CodeView;
}

// The response view of one tab's state: while a send is loading, a spinner,
// "Loading" and a "Cancel" link in a blue border; otherwise a read-only JSON code view with
// the response pretty-printed when its data is a JSON object, and empty for
// anything else. After a failed answer it shows that answer's body instead
// (pretty-printed when it is JSON, else as it came), so that the view and
// the details beside it describe the same exchange. A large response is pretty-printed on a worker
// thread, which also builds the view's document for it, and shown when that is done (nothing in
// between); a newer response or the widget's end drops the result of one still being printed.
// A response of kRowsFromBytes or more is not printed at all: its rows are worked out from its
// compact text as they are drawn (PrettyJsonRows), after one pass over it on a worker thread that
// the state keeps for the next view of the same response.
class ResponseWidget : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    // Responses longer than this are pretty-printed off the UI thread.
    static constexpr qsizetype kPrintAsideFromChars = 64 * 1024;
    // Responses of this many bytes or more are shown row by row.
    static constexpr qsizetype kRowsFromBytes = 8 * 1024 * 1024;

    explicit ResponseWidget(provider::ProviderContainer& container, QWidget* parent = nullptr);
    ~ResponseWidget() override;

    // The tab's state for the next build; builds at once.
    void setRequestState(const ApiToolState& state);
    // What the "Cancel" link under the loading indicator runs.
    void setOnCancel(std::function<void()> onCancel) { onCancel_ = std::move(onCancel); }

    bool isShowingLoading() const;
    // The pretty text shown for `response` when the view shows that
    // successful response (a JSON object) and its print is done; empty
    // otherwise.
    QString shownPrettyText(const QByteArray& response) const;
    codeview::CodeView* codeView() const { return view_; }
    QLabel* loadingLabel() const { return loadingLabel_; }
    QPushButton* cancelLink() const { return cancelLink_; }
    // True while the response last set is still being pretty-printed.
    bool isPrinting() const { return printing_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    void showResponse(const QByteArray& response, JsonShape shape,
                      const std::shared_ptr<ApiToolState::ResponseMemo>& memo);
    void showFailedAnswer(const QString& body);
    // Shows what `print` gives, made on a worker thread for a text longer
    // than kPrintAsideFromChars.
    void showPrinted(quint64 number, qsizetype size, std::function<QString()> print);
    void showRows(quint64 number, const QByteArray& response,
                  const std::shared_ptr<ApiToolState::ResponseMemo>& memo);

    std::optional<ApiToolState> state_;
    QStackedLayout* pages_;
    QFrame* loadingPage_;
    CircularProgressIndicator* spinner_;
    QLabel* loadingLabel_;
    QPushButton* cancelLink_;
    std::function<void()> onCancel_;
    codeview::CodeView* view_;
    // The response last shown, or the failed answer's body: one text is printed once.
    QByteArray shownResponse_;
    QString shownFailedAnswer_;
    bool showsFailedAnswer_ = false;
    bool shownOnce_ = false;
    // Counts the responses shown: a print started for an earlier one is
    // dropped. Shared with the workers, which skip building a document that
    // nobody will show; 0 once the widget is gone.
    std::shared_ptr<std::atomic<quint64>> printNumber_;
    bool printing_ = false;
};
