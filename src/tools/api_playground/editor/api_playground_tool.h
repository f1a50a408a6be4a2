#pragma once

#include <QVariantAnimation>
#include <functional>
#include <memory>

#include "provider/consumer_widget.h"
#include "tools/api_playground/http/response_details.h"
#include "tools/api_playground/record/query_param.h"
#include "tools/api_playground/record/request_auth.h"
#include "tools/api_playground/record/request_header.h"

class ApiPlaygroundToolContent;
class ApiToolController;
class ApiToolState;
class QHBoxLayout;
class QLabel;
class QPushButton;
class RequestBody;
class RequestHeadersSection;
class RequestAuthPanel;
class RequestParamsSection;
class RequestSections;
class RequestTypeDropDown;
class ResponseHeadersList;
class ResponseWidget;
class UrlInput;

// The editor of one request tab: method, URL and Send in a row; below it the
// fold line of the request's sections ("Params", "Headers"), one of them
// open at a time; then, for the methods that carry one, the body editor;
// then the "Response" heading
// and the response panel (half the window's height when open, none when
// closed, animated over 300 ms with an ease-in curve). It watches the tab's
// request state and calls its controller; what is typed goes into the tab's
// editor content, which outlives this view. The params rows and the URL's
// query follow each other as either is edited. A curl command pasted into
// the URL field fills the method, URL, headers and body instead.
//
// Beside the heading, once the tab has had an answer in this run: the
// answer's details line, a "Headers" toggle that shows the response headers
// in the panel above the body, and a button that opens the response's JSON
// in the Data Class Generator. Esc, while focus is inside the editor,
// cancels the send in flight, as the "Cancel" link under the loading
// indicator does.
class ApiPlaygroundTool : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static constexpr int panelAnimationMs = 300;

    // `responseOpen` is the area's panel flag; a tap on "Response" calls
    // `onToggleResponse`, and the area answers with setResponseOpen.
    ApiPlaygroundTool(provider::ProviderContainer& container,
                      std::shared_ptr<ApiPlaygroundToolContent> content, bool responseOpen,
                      std::function<void()> onToggleResponse, QWidget* parent = nullptr);
    // Leaves the body as edited in the content.
    ~ApiPlaygroundTool() override;

    void setResponseOpen(bool open);
    bool isResponseOpen() const { return responseOpen_; }
    // The panel's height as drawn now, and where it is heading.
    int responsePanelHeight() const;
    int responsePanelTarget() const;

    const std::shared_ptr<ApiPlaygroundToolContent>& content() const { return content_; }
    ApiToolController& controller() const;

    // What the Send button does; nothing while the tab's send is in flight.
    void send();
    // Puts the response's JSON, pretty-printed, into the Data Class
    // Generator and shows it; nothing unless the response is a JSON object
    // or array. A response longer than kPrettyClassesInputMaxChars goes as
    // its compact text: pretty, its lines would make the generator's editor
    // many times the response's size in memory.
    void openResponseAsClasses();
    static constexpr qsizetype kPrettyClassesInputMaxChars = 1'000'000;

    RequestTypeDropDown* methodSelector() const { return methodSelector_; }
    UrlInput* urlInput() const { return urlInput_; }
    QPushButton* sendButton() const { return sendButton_; }
    RequestSections* sections() const { return sections_; }
    RequestParamsSection* paramsSection() const { return paramsSection_; }
    RequestAuthPanel* authPanel() const { return authPanel_; }
    RequestHeadersSection* headersSection() const { return headersSection_; }
    QLabel* bodyHeading() const { return bodyHeading_; }
    RequestBody* requestBody() const { return requestBody_; }
    QLabel* responseHeading() const { return responseHeading_; }
    QLabel* detailsLine() const { return detailsLine_; }
    QPushButton* headersToggle() const { return headersToggle_; }
    QPushButton* classesButton() const { return classesButton_; }
    ResponseHeadersList* headersList() const { return headersList_; }
    ResponseWidget* responseWidget() const { return responseWidget_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Puts the content's body into the body editor, which keeps it from then
    // on, and starts the store's copy of it that follows the edits.
    void showBody();
    void setPanelHeight(int height);
    // Gives the open section's body (the rows) the room it needs, taken
    // from the response panel down to a useful height and never from the
    // body editor's least height, and sets the panel's height to match.
    void fitOpenSection();
    // The height of everything but the open section's body and the
    // response panel, the body editor at its least.
    int heightBesideRowsAndPanel() const;
    void showLoadedHeaders();
    void onHeadersEdited(const RequestHeaders& rows);
    // The URL and the params rows as loaded into the content.
    void showLoadedParams();
    void showLoadedAuth();
    // The URL as typed (or filled in): the rows follow its query.
    void onUrlChanged(const QString& url);
    // The rows as edited: the URL's query follows them.
    void onParamsEdited(const QueryParams& rows);
    void onAuthEdited(const RequestAuth& auth);
    void storeParams();
    // Whether the text was a curl command that filled the tab.
    bool fillFromPastedCurl(const QString& text);
    void showDetails(bool dark, const ApiToolState& state);

    std::shared_ptr<ApiPlaygroundToolContent> content_;
    ApiToolController* controller_;
    bool responseOpen_;
    bool bodyShown_ = false;  // the body editor has the content's body
    std::function<void()> onToggleResponse_;
    RequestTypeDropDown* methodSelector_;
    UrlInput* urlInput_;
    QPushButton* sendButton_;
    QHBoxLayout* requestRow_;
    QHBoxLayout* responseHeadingRow_;
    RequestSections* sections_;
    RequestParamsSection* paramsSection_;
    RequestAuthPanel* authPanel_;
    RequestHeadersSection* headersSection_;
    // The rows are being written into the URL: its change is theirs.
    bool writingRowsIntoUrl_ = false;
    QLabel* bodyHeading_;
    RequestBody* requestBody_;
    QLabel* responseHeading_;
    QLabel* detailsLine_;
    QPushButton* headersToggle_;
    QPushButton* classesButton_;
    QWidget* panel_;
    ResponseHeadersList* headersList_;
    ResponseWidget* responseWidget_;
    QVariantAnimation panelAnimation_;
    std::optional<ResponseDetails> shownDetails_;
};
