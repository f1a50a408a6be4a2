#include "tools/api_playground/editor/api_playground_tool.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "codeview/code_view.h"
#include "shell/open_tool_action.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/editor/environment_selector.h"
#include "tools/api_playground/editor/request_auth_panel.h"
#include "tools/api_playground/editor/request_body.h"
#include "tools/api_playground/editor/request_headers_section.h"
#include "tools/api_playground/editor/request_params_section.h"
#include "tools/api_playground/editor/request_sections.h"
#include "tools/api_playground/editor/request_type_drop_down.h"
#include "tools/api_playground/editor/response_headers_list.h"
#include "tools/api_playground/editor/response_widget.h"
#include "tools/api_playground/editor/url_input.h"
#include "tools/api_playground/exchange/query_params.h"
#include "tools/api_playground/http/json_text.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/api_tool_request_actions.h"
#include "tools/api_playground/state/environment_providers.h"
#include "widgets/accessible_role.h"
#include "widgets/flat_button.h"

#include <algorithm>

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 20;
// What the body editor keeps however many header rows are open.
constexpr int kMinBodyHeight = 60;
// What an open response panel keeps when header rows take its room: the
// details line and a few lines of the response.
constexpr int kMinResponseHeight = 140;

// The Material "ease in" curve, cubic (0.42, 0, 1, 1).
QEasingCurve easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

const QString kSendStyle = QStringLiteral(
    "QPushButton { background: #2196F3; color: #FFFFFF; border: none; border-radius: 20px;"
    " padding: 10px; }"
    "QPushButton:hover { background: #3AA0F4; }"
    "QPushButton:disabled { background: #607D8B; color: #FFFFFF; }");

// The heading row's small text buttons: blue links, grey when disabled, the
// "Headers" toggle underlined while it is on.
const QString kLinkStyle = QStringLiteral(
    "QPushButton { background: transparent; border: none; color: #2196F3; padding: 2px 6px; }"
    "QPushButton:hover { text-decoration: underline; }"
    "QPushButton:checked { text-decoration: underline; font-weight: 500; }"
    "QPushButton:disabled { color: #9E9E9E; }");

QPushButton* linkButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(AppFonts::text(12));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(kLinkStyle);
    return button;
}

}  // namespace

ApiPlaygroundTool::ApiPlaygroundTool(provider::ProviderContainer& container,
                                     std::shared_ptr<ApiPlaygroundToolContent> content,
                                     bool responseOpen, std::function<void()> onToggleResponse,
                                     QWidget* parent)
    : ConsumerWidget(container, parent),
      content_(std::move(content)),
      // Found once: the family finds a member by the record's hash, which
      // takes in the whole stored body; members are never disposed.
      controller_(&container.notifier(apiControllerProvider(content_->tool()))),
      responseOpen_(responseOpen),
      onToggleResponse_(std::move(onToggleResponse)) {
    setObjectName(QStringLiteral("ApiPlaygroundTool"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    methodSelector_ = new RequestTypeDropDown(
        [this](RequestType type) { controller().updateRequestType(type); }, this);
    methodSelector_->setAccessibleName(QStringLiteral("Method"));
    urlInput_ = new UrlInput(this);
    urlInput_->setAccessibleName(QStringLiteral("URL"));
    urlInput_->setText(content_->url());
    connect(urlInput_, &QLineEdit::textChanged, this,
            [this](const QString& text) { onUrlChanged(text); });
    urlInput_->setPasteHandler([this](const QString& text) { return fillFromPastedCurl(text); });
    sendButton_ = new QPushButton(QStringLiteral("Send"), this);
    sendButton_->setObjectName(QStringLiteral("SendButton"));
    sendButton_->setFont(AppFonts::text(14));
    sendButton_->setFixedHeight(45);
    sendButton_->setStyleSheet(kSendStyle);
    sendButton_->setCursor(Qt::PointingHandCursor);
    connect(sendButton_, &QPushButton::clicked, this, [this] { send(); });

    // The fold line stands in the gap under the request row, as high as
    // the gap, so that the folded sections leave the screen as it was.
    static_assert(RequestSections::foldLineHeight == kGap);
    sections_ = new RequestSections(this);
    paramsSection_ = new RequestParamsSection;
    paramsSection_->setOnRowsEdited([this](const QueryParams& rows) { onParamsEdited(rows); });
    headersSection_ = new RequestHeadersSection;
    headersSection_->setOnRowsEdited([this](const RequestHeaders& rows) { onHeadersEdited(rows); });
    sections_->addSection(RequestSection::params, QStringLiteral("Params"), paramsSection_);
    sections_->addSection(RequestSection::headers, QStringLiteral("Headers"), headersSection_);
    authPanel_ = new RequestAuthPanel;
    authPanel_->setOnEdited([this](const RequestAuth& auth) { onAuthEdited(auth); });
    sections_->addSection(RequestSection::auth, QStringLiteral("Auth"), authPanel_);
    sections_->setOpenSection(content_->openSection());
    sections_->setOnOpenChanged([this](RequestSection open) {
        content_->setOpenSection(open);
        fitOpenSection();
    });
    connect(sections_->copyAsDartButton(), &QAbstractButton::clicked, this, [this] {
        if (copyRequestAsDart(this->container(), controller().state().requestType(),
                              urlInput_->text(), content_->headers().value_or(RequestHeaders{}),
                              content_->reqestBody(), content_->auth().value_or(RequestAuth{}))) {
            sections_->showCopied();
        }
    });

    bodyHeading_ = new QLabel(QStringLiteral("Request Body"), this);
    requestBody_ = new RequestBody(
        [this](const common::TextEdit& edit) { controller().editRequestBody(edit); }, this);
    responseHeading_ = new QLabel(QStringLiteral("Response"), this);
    responseHeading_->setCursor(Qt::PointingHandCursor);
    responseHeading_->installEventFilter(this);
    // A heading that folds the response panel: a button for the keyboard
    // (Return, Enter, Space) and for assistive technology.
    responseHeading_->setFocusPolicy(Qt::TabFocus);
    accessibility::setAccessibleRole(responseHeading_, QAccessible::Button);
    responseHeading_->setAccessibleName(QStringLiteral("Response"));
    responseHeading_->setAccessibleDescription(QStringLiteral("Shows or hides the response"));
    detailsLine_ = new QLabel(this);
    detailsLine_->setObjectName(QStringLiteral("ResponseDetails"));
    detailsLine_->setFont(AppFonts::text(12));
    detailsLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headersToggle_ = linkButton(QStringLiteral("Headers"), QStringLiteral("HeadersToggle"), this);
    headersToggle_->setCheckable(true);
    classesButton_ =
        linkButton(QStringLiteral("Dart classes"), QStringLiteral("DartClassesButton"), this);
    classesButton_->setToolTip(QStringLiteral("Open the response in the Data Class Generator"));
    connect(classesButton_, &QPushButton::clicked, this, [this] { openResponseAsClasses(); });

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("ResponsePanel"));
    headersList_ = new ResponseHeadersList(panel_);
    headersList_->hide();
    responseWidget_ = new ResponseWidget(container, panel_);
    responseWidget_->setOnCancel([this] { controller().cancelRequest(); });
    responseWidget_->codeView()->editor()->setAccessibleName(QStringLiteral("Response"));
    headersList_->setAccessibleName(QStringLiteral("Response headers"));
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(6);
    panelLayout->addWidget(headersList_, 1);
    panelLayout->addWidget(responseWidget_, 2);
    panel_->setFixedHeight(0);
    connect(headersToggle_, &QPushButton::toggled, this, [this] { rebuild(); });

    // Esc while the focus is anywhere inside this editor; the URL field and
    // the code views give the key no meaning of their own.
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(cancelKey, &QShortcut::activated, this, [this] { controller().cancelRequest(); });

    auto* row = requestRow_ = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(methodSelector_);
    row->addWidget(urlInput_, 1);
    row->addSpacing(10);
    row->addWidget(sendButton_);
    row->addSpacing(10);
    row->addWidget(new EnvironmentSelector(container, this));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->setSpacing(0);
    column->addSpacing(kGap);
    column->addLayout(row);
    column->addWidget(sections_);
    column->addWidget(bodyHeading_);
    column->addWidget(requestBody_, 1);
    auto* headingRow = responseHeadingRow_ = new QHBoxLayout;
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(0);
    headingRow->addWidget(responseHeading_);
    headingRow->addSpacing(12);
    headingRow->addWidget(detailsLine_, 0, Qt::AlignVCenter);
    headingRow->addStretch(1);
    headingRow->addWidget(headersToggle_, 0, Qt::AlignVCenter);
    headingRow->addSpacing(4);
    headingRow->addWidget(classesButton_, 0, Qt::AlignVCenter);
    column->addLayout(headingRow);
    column->addWidget(panel_);
    column->addStretch(0);

    panelAnimation_.setDuration(panelAnimationMs);
    panelAnimation_.setEasingCurve(easeIn());
    connect(&panelAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { panel_->setFixedHeight(v.toInt()); });

    rebuild();
    if (content_->params()) {
        showLoadedParams();
    } else {
        // Nothing typed before the stored URL is there to replace it.
        urlInput_->setEnabled(false);
        paramsSection_->setEnabled(false);
        QPointer<ApiPlaygroundTool> self(this);
        loadRequestParams(container, content_, [self] {
            if (self) {
                self->showLoadedParams();
            }
        });
    }
    if (content_->headers()) {
        showLoadedHeaders();
    } else {
        // Nothing typed into the rows before they are there to be replaced.
        headersSection_->setEnabled(false);
        QPointer<ApiPlaygroundTool> self(this);
        loadRequestHeaders(container, content_, [self] {
            if (self) {
                self->showLoadedHeaders();
            }
        });
    }
    if (content_->auth()) {
        showLoadedAuth();
    } else {
        // Nothing typed into the fields before they are there to be replaced.
        authPanel_->setEnabled(false);
        QPointer<ApiPlaygroundTool> self(this);
        loadRequestAuth(container, content_, [self] {
            if (self) {
                self->showLoadedAuth();
            }
        });
    }
}

ApiPlaygroundTool::~ApiPlaygroundTool() {
    content_->releaseBody(this);
}

void ApiPlaygroundTool::showBody() {
    // Also when another editor of this tab, about to go, still keeps it.
    const QString body = content_->reqestBody();
    controller().startBodyEdits(requestBody_->showText(body));
    content_->keepBodyIn(this, [this] { return requestBody_->text(); });
    bodyShown_ = true;
}

void ApiPlaygroundTool::showLoadedHeaders() {
    headersSection_->setRows(content_->headers().value_or(RequestHeaders{}));
    headersSection_->setEnabled(true);
}

void ApiPlaygroundTool::showLoadedAuth() {
    const RequestAuth auth = content_->auth().value_or(RequestAuth{});
    authPanel_->setAuth(auth);
    sections_->setSummary(RequestSection::auth, RequestAuthPanel::summaryOf(auth));
    authPanel_->setEnabled(true);
}

void ApiPlaygroundTool::onAuthEdited(const RequestAuth& auth) {
    content_->setAuth(auth);
    sections_->setSummary(RequestSection::auth, RequestAuthPanel::summaryOf(auth));
    if (const std::optional<std::int64_t> id = content_->tool().id()) {
        storeRequestAuth(container(), *id, auth);
    }
}

void ApiPlaygroundTool::showLoadedParams() {
    urlInput_->setText(content_->url());
    paramsSection_->setRows(content_->params().value_or(QueryParams{}));
    urlInput_->setEnabled(true);
    paramsSection_->setEnabled(true);
}

void ApiPlaygroundTool::onUrlChanged(const QString& url) {
    if (url == content_->url()) {
        return;  // the URL shown again (loaded, or a tab's editor made anew)
    }
    content_->setUrl(url);
    if (!content_->params()) {
        return;  // not loaded yet: the field is disabled until it is
    }
    if (!writingRowsIntoUrl_) {
        // The URL stays as typed; the rows follow its query.
        const QueryParams rows = queryParamsAfterUrlEdit(*content_->params(), url);
        if (rows != *content_->params()) {
            content_->setParams(rows);
            paramsSection_->setRows(rows);
            fitOpenSection();  // a row more or less
        }
    }
    storeParams();
}

void ApiPlaygroundTool::onParamsEdited(const QueryParams& rows) {
    content_->setParams(rows);
    const QString url = urlWithQueryParams(urlInput_->text(), rows);
    if (url != urlInput_->text()) {
        const int caret = urlInput_->cursorPosition();
        writingRowsIntoUrl_ = true;
        urlInput_->setText(url);  // stores the URL and the rows
        writingRowsIntoUrl_ = false;
        urlInput_->setCursorPosition(std::min<int>(caret, static_cast<int>(url.size())));
    } else {
        storeParams();
    }
    fitOpenSection();  // a row more or less
}

void ApiPlaygroundTool::storeParams() {
    if (const std::optional<std::int64_t> id = content_->tool().id()) {
        storeRequestParams(container(), *id, content_->url(),
                           content_->params().value_or(QueryParams{}));
    }
}

void ApiPlaygroundTool::onHeadersEdited(const RequestHeaders& rows) {
    fitOpenSection();  // a row more or less
    content_->setHeaders(rows);
    if (const std::optional<std::int64_t> id = content_->tool().id()) {
        storeRequestHeaders(container(), *id, rows);
    }
}

bool ApiPlaygroundTool::fillFromPastedCurl(const QString& text) {
    const std::optional<PastedRequest> request = readPastedCurl(container(), text);
    if (!request) {
        return false;
    }
    urlInput_->setText(request->url);
    // The body editor takes the new body at the next build that shows it.
    content_->setReqestBody(request->body);
    bodyShown_ = false;
    controller().updateRequestBody(request->body);
    content_->setHeaders(request->headers);
    headersSection_->setRows(request->headers);
    headersSection_->setEnabled(true);
    onHeadersEdited(request->headers);
    if (!request->headers.isEmpty() && !sections_->isOpen(RequestSection::headers)) {
        sections_->setOpenSection(RequestSection::headers);
        content_->setOpenSection(RequestSection::headers);
    }
    if (request->method != controller().state().requestType()) {
        controller().updateRequestType(request->method);
    }
    // The body editor shows the new body (and the method its editor) now.
    rebuild();
    return true;
}

ApiToolController& ApiPlaygroundTool::controller() const {
    return *controller_;
}

void ApiPlaygroundTool::send() {
    if (controller().state().requestState()) {
        return;
    }
    // The button is disabled while the send runs: keep the focus inside the
    // editor, where Esc cancels.
    if (sendButton_->hasFocus()) {
        urlInput_->setFocus();
    }
    // Not waited for: the state tells the view how the send goes.
    sendRequestWithHeaders(container(), controller(), urlInput_->text(), content_->reqestBody(),
                           content_->headers().value_or(RequestHeaders{}),
                           content_->auth().value_or(RequestAuth{}));
}

void ApiPlaygroundTool::openResponseAsClasses() {
    const ApiToolState& state = controller().state();
    if (state.requestState() || state.failedAnswerBody()) {
        return;
    }
    if (state.responseShape() == JsonShape::other) {
        return;
    }
    if (state.response().size() > kPrettyClassesInputMaxChars) {
        // As the compact text: not printed first.
        container()
            .read(openToolActionProvider)
            .run(Tool::dataClassGenerator, QString::fromUtf8(state.response()));
        return;
    }
    // An object's pretty text is on screen already: taken from the view, not made again.
    QString json = responseWidget_->shownPrettyText(state.response());
    if (json.isEmpty()) {
        json = prettyJsonStructureText(QString::fromUtf8(state.response()));
    }
    if (json.isEmpty()) {
        return;
    }
    container().read(openToolActionProvider).run(Tool::dataClassGenerator, json);
}

void ApiPlaygroundTool::showDetails(bool dark, const ApiToolState& state) {
    const bool loading = state.requestState();
    const std::optional<ResponseDetails>& details = state.details();
    const bool structure = state.responseShape() != JsonShape::other;
    // Nothing beside the heading until the tab has had an answer.
    const bool answered = details.has_value() || structure;
    detailsLine_->setVisible(details.has_value() && !loading);
    headersToggle_->setVisible(details.has_value() && !loading);
    classesButton_->setVisible(answered);
    // A failed answer's body is on screen then: not the response to make classes of.
    classesButton_->setEnabled(structure && !loading && !state.failedAnswerBody());
    if (details && details != shownDetails_) {
        detailsLine_->setText(details->summaryLine());
        headersList_->setHeaders(details->headers);
        shownDetails_ = details;
    }
    const bool error = details && (details->statusCode < 200 || details->statusCode > 299);
    const QRgb colour =
        error ? AppColors::red500 : (dark ? AppColors::grey400 : AppColors::grey600);
    detailsLine_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(colour).name()));
    headersList_->setDark(dark);
    headersList_->setVisible(headersToggle_->isChecked() && details.has_value() && !loading);
}

int ApiPlaygroundTool::responsePanelHeight() const {
    return panel_->height();
}

int ApiPlaygroundTool::responsePanelTarget() const {
    if (!responseOpen_) {
        return 0;
    }
    // Half the window, unless open rows need some of that room: then down
    // to a useful height, so that every row being edited shows.
    const int half = window()->height() / 2;
    const int spare = height() - heightBesideRowsAndPanel() - sections_->bodyHeight();
    return std::clamp(spare, std::min(kMinResponseHeight, half), half);
}

int ApiPlaygroundTool::heightBesideRowsAndPanel() const {
    // The fold line and gaps as the layout has them, a section open or not.
    const int sectionBesideRows =
        sections_->openSection() != RequestSection::none
            ? sections_->sizeHint().height() - sections_->bodyHeight()
            : RequestSections::foldLineHeight + RequestSections::openBottomGap;
    int used = kGap + requestRow_->sizeHint().height() + sectionBesideRows +
               responseHeadingRow_->sizeHint().height() + kMargin;
    if (!bodyHeading_->isHidden()) {
        used += bodyHeading_->sizeHint().height() +
                std::max(kMinBodyHeight, requestBody_->minimumSizeHint().height());
    }
    return used;
}

void ApiPlaygroundTool::setResponseOpen(bool open) {
    if (open == responseOpen_) {
        return;
    }
    responseOpen_ = open;
    panelAnimation_.stop();
    panelAnimation_.setStartValue(panel_->height());
    panelAnimation_.setEndValue(responsePanelTarget());
    panelAnimation_.start();
    fitOpenSection();
}

void ApiPlaygroundTool::fitOpenSection() {
    const int panelLeast = responseOpen_ ? std::min(kMinResponseHeight, window()->height() / 2) : 0;
    sections_->setBodyRoom(height() - heightBesideRowsAndPanel() - panelLeast);
    setPanelHeight(responsePanelTarget());
}

void ApiPlaygroundTool::setPanelHeight(int height) {
    if (panelAnimation_.state() != QAbstractAnimation::Running) {
        panel_->setFixedHeight(height);
    }
}

void ApiPlaygroundTool::resizeEvent(QResizeEvent* event) {
    ConsumerWidget::resizeEvent(event);
    setPanelHeight(responsePanelTarget());
    fitOpenSection();
}

bool ApiPlaygroundTool::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool key = event->type() == QEvent::KeyPress &&
                     accessibility::isActivationKey(static_cast<QKeyEvent*>(event)) &&
                     !static_cast<QKeyEvent*>(event)->isAutoRepeat();
    if (watched == responseHeading_ && (click || key)) {
        if (onToggleResponse_) {
            onToggleResponse_();
        }
        return true;
    }
    return ConsumerWidget::eventFilter(watched, event);
}

void ApiPlaygroundTool::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const ApiToolState& state = ref.watch(apiControllerProvider(content_->tool()));

    const TextStyle& heading = AppTheme::subHeadingStyle(dark);
    heading.applyTo(*bodyHeading_);
    heading.applyTo(*responseHeading_);
    urlInput_->setDark(dark);
    // Until they are loaded no reference is known, nor can it be said to be unknown.
    if (const EnvironmentsState& environments = ref.watch(environmentsProvider);
        environments.loaded) {
        urlInput_->setVariables(activeVariables(environments.environments, environments.activeId));
    }
    sections_->setDark(dark);
    authPanel_->setDark(dark);

    methodSelector_->setRequestType(state.requestType());
    const bool withBody = carriesBody(state.requestType());
    bodyHeading_->setVisible(withBody);
    requestBody_->setVisible(withBody);
    requestBody_->setDark(dark);
    // Once: from then on the editor has the body and the content asks it.
    if (withBody && !bodyShown_) {
        showBody();
    }
    sendButton_->setEnabled(!state.requestState());
    showDetails(dark, state);
    responseWidget_->setRequestState(state);
    setPanelHeight(responsePanelTarget());
    fitOpenSection();
}
