#include "tools/api_playground/api_playground_tool.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/api_playground_providers.h"
#include "tools/api_playground/api_playground_tool_content.h"
#include "tools/api_playground/request_body.h"
#include "tools/api_playground/request_type_drop_down.h"
#include "tools/api_playground/response_widget.h"
#include "tools/api_playground/url_input.h"

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 20;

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
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    methodSelector_ = new RequestTypeDropDown(
        [this](RequestType type) { controller().updateRequestType(type); }, this);
    urlInput_ = new UrlInput(this);
    urlInput_->setText(content_->url());
    connect(urlInput_, &QLineEdit::textChanged, this,
            [this](const QString& text) { content_->setUrl(text); });
    sendButton_ = new QPushButton(QStringLiteral("Send"), this);
    sendButton_->setObjectName(QStringLiteral("SendButton"));
    sendButton_->setFont(AppFonts::text(14));
    sendButton_->setFixedHeight(45);
    sendButton_->setStyleSheet(kSendStyle);
    sendButton_->setCursor(Qt::PointingHandCursor);
    connect(sendButton_, &QPushButton::clicked, this, [this] {
        // Not waited for: the state tells the view how the send goes.
        controller().sendRequest(urlInput_->text(), content_->reqestBody());
    });

    bodyHeading_ = new QLabel(QStringLiteral("Request Body"), this);
    requestBody_ = new RequestBody(
        [this](const QString& text) {
            content_->setReqestBody(text);
            controller().updateRequestBody(text);
        },
        this);
    responseHeading_ = new QLabel(QStringLiteral("Response"), this);
    responseHeading_->setCursor(Qt::PointingHandCursor);
    responseHeading_->installEventFilter(this);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("ResponsePanel"));
    responseWidget_ = new ResponseWidget(container, panel_);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(responseWidget_);
    panel_->setFixedHeight(0);

    auto* row = new QHBoxLayout;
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
    column->addSpacing(kGap);
    column->addWidget(bodyHeading_);
    column->addWidget(requestBody_, 1);
    column->addWidget(responseHeading_);
    column->addWidget(panel_);
    column->addStretch(0);

    panelAnimation_.setDuration(panelAnimationMs);
    panelAnimation_.setEasingCurve(easeIn());
    connect(&panelAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { panel_->setFixedHeight(v.toInt()); });

    rebuild();
}

ApiToolController& ApiPlaygroundTool::controller() const {
    return const_cast<ApiPlaygroundTool*>(this)->container().notifier(
        apiControllerProvider(content_->tool()));
}

int ApiPlaygroundTool::responsePanelHeight() const {
    return panel_->height();
}

int ApiPlaygroundTool::responsePanelTarget() const {
    return responseOpen_ ? window()->height() / 2 : 0;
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
}

void ApiPlaygroundTool::setPanelHeight(int height) {
    if (panelAnimation_.state() != QAbstractAnimation::Running) {
        panel_->setFixedHeight(height);
    }
}

void ApiPlaygroundTool::resizeEvent(QResizeEvent* event) {
    ConsumerWidget::resizeEvent(event);
    setPanelHeight(responsePanelTarget());
}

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

void ApiPlaygroundTool::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const ApiToolState& state = ref.watch(apiControllerProvider(content_->tool()));

    const TextStyle& heading = AppTheme::subHeadingStyle(dark);
    heading.applyTo(*bodyHeading_);
    heading.applyTo(*responseHeading_);
    urlInput_->setDark(dark);

    methodSelector_->setRequestType(state.requestType());
    const bool carriesBody = state.requestType() != RequestType::get;
    bodyHeading_->setVisible(carriesBody);
    requestBody_->setVisible(carriesBody);
    if (carriesBody) {
        requestBody_->showText(dark, content_->reqestBody());
    }
    sendButton_->setEnabled(!state.requestState());
    responseWidget_->setRequestState(state);
    setPanelHeight(responsePanelTarget());
}
