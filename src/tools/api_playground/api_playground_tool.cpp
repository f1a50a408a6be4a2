/*
 * Shows and edits one API playground tab: a request row (method, URL, Send), a foldable header
 * rows section, a body editor and a response panel that slides open. Everything the user types
 * goes into the shared ApiPlaygroundToolContent, while the method, body and send state go through
 * the tab's ApiToolController, found from the content's tool record. build() watches the theme and
 * the controller's state and re-applies them to every child, so a state change from anywhere
 * redraws this view. Header rows are loaded asynchronously the first time a content is shown, and
 * the section stays disabled until they arrive. The response panel's height is animated toward a
 * target of half the window, and the header rows are given whatever height the fixed parts and
 * that target leave.
 */
#include "tools/api_playground/api_playground_tool.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/api_playground_providers.h"
#include "tools/api_playground/api_playground_tool_content.h"
#include "tools/api_playground/api_tool_request_actions.h"
#include "tools/api_playground/request_body.h"
#include "tools/api_playground/request_headers_section.h"
#include "tools/api_playground/request_type_drop_down.h"
#include "tools/api_playground/response_widget.h"
#include "tools/api_playground/url_input.h"
#include "widgets/flat_button.h"

namespace {

// kGap is also the height of the headers section's fold line, which the static_assert in the
// constructor checks.
constexpr int kMargin = 20;
constexpr int kGap = 20;
// What the body editor keeps however many header rows are open.
constexpr int kMinBodyHeight = 60;

// The Material "ease in" curve, cubic (0.42, 0, 1, 1).
QEasingCurve easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// The disabled look shows while a send runs, because build() disables the button whenever the
// controller's request state is set.
const QString kSendStyle = QStringLiteral(
    "QPushButton { background: #2196F3; color: #FFFFFF; border: none; border-radius: 20px;"
    " padding: 10px; }"
    "QPushButton:hover { background: #3AA0F4; }"
    "QPushButton:disabled { background: #607D8B; color: #FFFFFF; }");

}  // namespace

ApiPlaygroundTool::ApiPlaygroundTool(provider::ProviderContainer& container,
                                     std::shared_ptr<ApiPlaygroundToolContent> content,
                                     bool responseOpen, std::function<void()> onToggleResponse,
                                     QWidget* parent)
    : ConsumerWidget(container, parent),
      content_(std::move(content)),
      responseOpen_(responseOpen),
      onToggleResponse_(std::move(onToggleResponse)) {
    setObjectName(QStringLiteral("ApiPlaygroundTool"));
    // With both directions Ignored, the layout's size hint does not limit this widget, so it takes
    // whatever size its parent gives, and the room calculations below work from that height.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    // The selector only writes to the controller; build() sets it back from the state, so the
    // controller's method is the one shown.
    methodSelector_ = new RequestTypeDropDown(
        [this](RequestType type) { controller().updateRequestType(type); }, this);
    urlInput_ = new UrlInput(this);
    urlInput_->setText(content_->url());
    // The URL lives only in the content, so it survives this view being rebuilt for the same tab.
    connect(urlInput_, &QLineEdit::textChanged, this,
            [this](const QString& text) { content_->setUrl(text); });
    // The paste handler returns fillFromPastedCurl's result, which is false when the pasted text
    // is not read as a request.
    urlInput_->setPasteHandler([this](const QString& text) { return fillFromPastedCurl(text); });
    sendButton_ = new QPushButton(QStringLiteral("Send"), this);
    sendButton_->setObjectName(QStringLiteral("SendButton"));
    sendButton_->setFont(AppFonts::text(14));
    sendButton_->setFixedHeight(45);
    sendButton_->setStyleSheet(kSendStyle);
    sendButton_->setCursor(Qt::PointingHandCursor);
    // Header rows that have not loaded yet are sent as an empty list.
    connect(sendButton_, &QPushButton::clicked, this, [this] {
        // Not waited for: the state tells the view how the send goes.
        sendRequestWithHeaders(this->container(), controller(), urlInput_->text(),
                               content_->reqestBody(),
                               content_->headers().value_or(RequestHeaders{}));
    });

    // It stands in the gap under the request row, as high as the gap, so
    // that the folded section leaves the screen as it was.
    static_assert(RequestHeadersSection::foldLineHeight == kGap);
    headersSection_ = new RequestHeadersSection(this);
    // The section's open state is restored from the content and written back on every change, so a
    // new view of the same tab opens it the same way.
    headersSection_->setOpen(content_->headersOpen());
    headersSection_->setOnOpenChanged([this](bool open) { content_->setHeadersOpen(open); });
    headersSection_->setOnRowsEdited([this](const RequestHeaders& rows) { onHeadersEdited(rows); });
    // The Dart code uses the controller's method and the URL as currently typed, not a stored
    // copy.
    connect(headersSection_->copyAsDartButton(), &QAbstractButton::clicked, this, [this] {
        copyRequestAsDart(this->container(), controller().state().requestType(), urlInput_->text(),
                          content_->headers().value_or(RequestHeaders{}), content_->reqestBody());
    });

    bodyHeading_ = new QLabel(QStringLiteral("Request Body"), this);
    // Each body edit goes both into the content, which keeps the text, and into the controller,
    // which sends it.
    requestBody_ = new RequestBody(
        [this](const QString& text) {
            content_->setReqestBody(text);
            controller().updateRequestBody(text);
        },
        this);
    responseHeading_ = new QLabel(QStringLiteral("Response"), this);
    responseHeading_->setCursor(Qt::PointingHandCursor);
    // eventFilter turns a left click on this heading into a toggle request.
    responseHeading_->installEventFilter(this);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("ResponsePanel"));
    responseWidget_ = new ResponseWidget(container, panel_);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(responseWidget_);
    // The panel starts closed; resizeEvent and build() then set it to its target.
    panel_->setFixedHeight(0);

    auto* row = requestRow_ = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(methodSelector_);
    row->addWidget(urlInput_, 1);
    row->addSpacing(10);
    row->addWidget(sendButton_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->setSpacing(0);
    column->addSpacing(kGap);
    column->addLayout(row);
    column->addWidget(headersSection_);
    column->addWidget(bodyHeading_);
    column->addWidget(requestBody_, 1);
    column->addWidget(responseHeading_);
    column->addWidget(panel_);
    column->addStretch(0);

    // The animation sets the panel's fixed height on each frame; setPanelHeight leaves the height
    // alone while it runs.
    panelAnimation_.setDuration(panelAnimationMs);
    panelAnimation_.setEasingCurve(easeIn());
    connect(&panelAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { panel_->setFixedHeight(v.toInt()); });

    // This first build shows the state as it already is, before any loading starts.
    rebuild();
    // Rows already loaded by an earlier view of this content are shown at once; otherwise they
    // load now.
    if (content_->headers()) {
        showLoadedHeaders();
    } else {
        // Nothing typed into the rows before they are there to be replaced.
        headersSection_->setEnabled(false);
        // The QPointer makes a callback that arrives after this view is destroyed do nothing.
        QPointer<ApiPlaygroundTool> self(this);
        loadRequestHeaders(container, content_, [self] {
            if (self) {
                self->showLoadedHeaders();
            }
        });
    }
}

// A content whose rows are still unloaded shows an empty list here.
void ApiPlaygroundTool::showLoadedHeaders() {
    headersSection_->setRows(content_->headers().value_or(RequestHeaders{}));
    headersSection_->setEnabled(true);
}

// Every edit is kept in the content, but it is stored only for records that have an id; rows of a
// record without an id live only in memory.
void ApiPlaygroundTool::onHeadersEdited(const RequestHeaders& rows) {
    content_->setHeaders(rows);
    if (const std::optional<std::int64_t> id = content_->tool().id()) {
        storeRequestHeaders(container(), *id, rows);
    }
}

// Fills the whole editor from a pasted request. Setting the URL fires textChanged, which writes it
// into the content. The body goes to both the content and the controller. The header rows are set
// in the content and the section, and then stored through onHeadersEdited. Returns false, changing
// nothing, when readPastedCurl finds no request.
bool ApiPlaygroundTool::fillFromPastedCurl(const QString& text) {
    const std::optional<PastedRequest> request = readPastedCurl(container(), text);
    if (!request) {
        return false;
    }
    urlInput_->setText(request->url);
    content_->setReqestBody(request->body);
    controller().updateRequestBody(request->body);
    content_->setHeaders(request->headers);
    headersSection_->setRows(request->headers);
    headersSection_->setEnabled(true);
    onHeadersEdited(request->headers);
    // Pasted headers open a folded section, so that the new rows are seen; an empty list leaves
    // the section as it was.
    if (!request->headers.isEmpty() && !headersSection_->isOpen()) {
        headersSection_->setOpen(true);
        content_->setHeadersOpen(true);
    }
    // The method is updated only when it differs from the controller's current one.
    if (request->method != controller().state().requestType()) {
        controller().updateRequestType(request->method);
    }
    // The body editor shows the new body (and the method its editor) now.
    rebuild();
    return true;
}

// The controller is looked up on every call from the tab's tool record. The const_cast lets this
// const method reach container().
ApiToolController& ApiPlaygroundTool::controller() const {
    return const_cast<ApiPlaygroundTool*>(this)->container().notifier(
        apiControllerProvider(content_->tool()));
}

int ApiPlaygroundTool::responsePanelHeight() const {
    return panel_->height();
}

// When open, the target is half the window's height: a 900-pixel window gives 450. When closed, it
// is 0.
int ApiPlaygroundTool::responsePanelTarget() const {
    return responseOpen_ ? window()->height() / 2 : 0;
}

// A running animation is stopped first, and the new one starts from the panel's present height, so
// a quick second toggle reverses smoothly. The header rows are refitted at once against the new
// target rather than the animated height.
void ApiPlaygroundTool::setResponseOpen(bool open) {
    if (open == responseOpen_) {
        return;
    }
    responseOpen_ = open;
    panelAnimation_.stop();
    panelAnimation_.setStartValue(panel_->height());
    panelAnimation_.setEndValue(responsePanelTarget());
    panelAnimation_.start();
    fitHeaderRows();
}

void ApiPlaygroundTool::fitHeaderRows() {
    // This adds up every fixed part, plus the panel's target. For example, if the fixed parts add
    // up to 200 and the target is 400, a 900-high tool leaves 300 for the header rows.
    int used = kGap + requestRow_->sizeHint().height() + RequestHeadersSection::foldLineHeight +
               RequestHeadersSection::openBottomGap + responseHeading_->sizeHint().height() +
               responsePanelTarget() + kMargin;
    // A GET shows no body, so the body's heading and minimum height are counted only while they
    // are visible.
    if (!bodyHeading_->isHidden()) {
        used += bodyHeading_->sizeHint().height() + kMinBodyHeight;
    }
    headersSection_->setRowsRoom(height() - used);
}

// While the animation runs, its frames own the height, so calls from resizeEvent and build() are
// skipped until it ends.
void ApiPlaygroundTool::setPanelHeight(int height) {
    if (panelAnimation_.state() != QAbstractAnimation::Running) {
        panel_->setFixedHeight(height);
    }
}

// The panel's target depends on the window's height and the rows' room depends on this widget's
// height, so both are redone on every resize.
void ApiPlaygroundTool::resizeEvent(QResizeEvent* event) {
    ConsumerWidget::resizeEvent(event);
    setPanelHeight(responsePanelTarget());
    fitHeaderRows();
}

// Only the owner's callback acts on a click; this view's open state changes only through
// setResponseOpen. The release is consumed either way.
bool ApiPlaygroundTool::eventFilter(QObject* watched, QEvent* event) {
    if (watched == responseHeading_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (onToggleResponse_) {
            onToggleResponse_();
        }
        return true;
    }
    return ConsumerWidget::eventFilter(watched, event);
}

// This runs again whenever the theme flag or this tab's controller state changes, because both are
// watched here.
void ApiPlaygroundTool::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const ApiToolState& state = ref.watch(apiControllerProvider(content_->tool()));

    const TextStyle& heading = AppTheme::subHeadingStyle(dark);
    heading.applyTo(*bodyHeading_);
    heading.applyTo(*responseHeading_);
    urlInput_->setDark(dark);
    headersSection_->setDark(dark);

    methodSelector_->setRequestType(state.requestType());
    // Hiding the body for GET also frees its room, which fitHeaderRows then gives to the header
    // rows.
    const bool carriesBody = state.requestType() != RequestType::get;
    bodyHeading_->setVisible(carriesBody);
    requestBody_->setVisible(carriesBody);
    if (carriesBody) {
        // The text shown comes from the content, where every body edit is kept.
        requestBody_->showText(dark, content_->reqestBody());
    }
    // The button stays disabled while a send is under way, so a second send cannot start.
    sendButton_->setEnabled(!state.requestState());
    responseWidget_->setRequestState(state);
    // Whether the body is shown may have changed, so the panel and the header rows are refitted.
    setPanelHeight(responsePanelTarget());
    fitHeaderRows();
}
