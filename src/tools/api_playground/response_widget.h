#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "provider/consumer_widget.h"
#include "tools/api_playground/api_tool_state.h"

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
// anything else.
class ResponseWidget : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    explicit ResponseWidget(provider::ProviderContainer& container, QWidget* parent = nullptr);

    // The tab's state for the next build; builds at once.
    void setRequestState(const ApiToolState& state);
    // What the "Cancel" link under the loading indicator runs.
    void setOnCancel(std::function<void()> onCancel) { onCancel_ = std::move(onCancel); }

    bool isShowingLoading() const;
    // The pretty text shown for `response` when the view shows that
    // response (a JSON object); empty otherwise.
    QString shownPrettyText(const QString& response) const;
    codeview::CodeView* codeView() const { return view_; }
    QLabel* loadingLabel() const { return loadingLabel_; }
    QPushButton* cancelLink() const { return cancelLink_; }

  protected:
    void build(provider::WidgetRef& ref) override;

  private:
    std::optional<ApiToolState> state_;
    QStackedLayout* pages_;
    QFrame* loadingPage_;
    CircularProgressIndicator* spinner_;
    QLabel* loadingLabel_;
    QPushButton* cancelLink_;
    std::function<void()> onCancel_;
    codeview::CodeView* view_;
    // The pretty text of the response last shown: one response is printed once.
    QString shownResponse_;
    bool shownOnce_ = false;
};
