#include "tools/api_playground/editor/response_widget.h"

#include <QFrame>
#include <QFuture>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <memory>

#include "codeview/code_view.h"
#include "common/run_aside.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/theme_providers.h"
#include "tools/api_playground/http/json_text.h"
#include "widgets/circular_progress_indicator.h"

ResponseWidget::ResponseWidget(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      loadingPage_(new QFrame(this)),
      spinner_(new CircularProgressIndicator(loadingPage_)),
      loadingLabel_(new QLabel(QStringLiteral("Loading"), loadingPage_)),
      cancelLink_(new QPushButton(QStringLiteral("Cancel"), loadingPage_)),
      view_(new codeview::CodeView(codeview::Grammar::Json, this)),
      printNumber_(std::make_shared<std::atomic<quint64>>(0)) {
    setObjectName(QStringLiteral("ResponseWidget"));
    loadingPage_->setObjectName(QStringLiteral("ResponseLoading"));
    loadingPage_->setStyleSheet(QStringLiteral("#ResponseLoading { border: 1px solid #2196F3; }"));
    loadingLabel_->setFont(AppFonts::text());
    auto* loading = new QVBoxLayout(loadingPage_);
    loading->setSpacing(0);
    loading->addStretch(1);
    loading->addWidget(spinner_, 0, Qt::AlignHCenter);
    loading->addSpacing(20);
    loading->addWidget(loadingLabel_, 0, Qt::AlignHCenter);
    loading->addSpacing(10);
    loading->addWidget(cancelLink_, 0, Qt::AlignHCenter);
    loading->addStretch(1);

    cancelLink_->setObjectName(QStringLiteral("CancelSendLink"));
    cancelLink_->setFont(AppFonts::text(12));
    cancelLink_->setCursor(Qt::PointingHandCursor);
    // Esc cancels from anywhere in the editor; Tab reaches the link too, and a
    // click on it leaves the focus where it was.
    cancelLink_->setFocusPolicy(Qt::TabFocus);
    cancelLink_->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; color: #2196F3;"
                       " padding: 2px 6px; }"
                       "QPushButton:hover { text-decoration: underline; }"));
    connect(cancelLink_, &QPushButton::clicked, this, [this] {
        if (onCancel_) {
            onCancel_();
        }
    });

    view_->setObjectName(QStringLiteral("ResponseView"));
    view_->setBorder(QColor(AppColors::blue), 1);
    view_->setEditable(false);

    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(view_);
    pages_->addWidget(loadingPage_);
    setMinimumHeight(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    rebuild();
}

ResponseWidget::~ResponseWidget() {
    printNumber_->store(0);
}

void ResponseWidget::setRequestState(const ApiToolState& state) {
    state_ = state;
    rebuild();
}

bool ResponseWidget::isShowingLoading() const {
    return pages_->currentWidget() == loadingPage_;
}

namespace {

// A failed answer's body: pretty-printed when it is a JSON object or array,
// else as it came (a plain-text or HTML error page, broken JSON).
QString failedAnswerText(const QString& body) {
    QString pretty = prettyJsonStructureText(body);
    return pretty.isEmpty() ? body : pretty;
}

}  // namespace

QString ResponseWidget::shownPrettyText(const QString& response) const {
    if (!shownOnce_ || printing_ || shownFailedAnswer_ || shownResponse_ != response) {
        return {};
    }
    return view_->text();
}

void ResponseWidget::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    loadingLabel_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor(dark ? AppColors::grey300 : AppColors::grey900).name()));
    view_->setCodeStyle(dark ? codeview::playgroundDarkCodeStyle() : codeview::lightCodeStyle());
    if (!state_) {
        return;
    }
    if (state_->requestState()) {
        pages_->setCurrentWidget(loadingPage_);
        return;
    }
    pages_->setCurrentWidget(view_);
    // Pretty-printing a large response is the costly step: done once per
    // text shown, not on every build.
    const std::optional<QString>& failedAnswer = state_->failedAnswerBody();
    const QString& text = failedAnswer ? *failedAnswer : state_->response();
    if (!shownOnce_ || shownFailedAnswer_ != failedAnswer.has_value() || shownResponse_ != text) {
        shownResponse_ = text;
        shownFailedAnswer_ = failedAnswer.has_value();
        shownOnce_ = true;
        showResponse(shownResponse_, shownFailedAnswer_, state_->responseShape());
    }
}

void ResponseWidget::showResponse(const QString& response, bool failedAnswer, JsonShape shape) {
    const quint64 number = ++*printNumber_;
    if (!failedAnswer && shape != JsonShape::object) {
        // Only an object is pretty-printed; the shape says so without a parse.
        printing_ = false;
        view_->setText(QString());
        return;
    }
    const auto print = failedAnswer ? &failedAnswerText : &prettyJsonObjectText;
    if (response.size() <= kPrintAsideFromChars) {
        printing_ = false;
        view_->setText(print(response));
        return;
    }
    using Printed = codeview::ReadOnlyDocument;
    // The worker holds only values: the text, how the view lays text out,
    // and the number of the newest print. The watcher is a child of this
    // widget: when the widget goes, so does the wait for the result; a
    // document built all the same is deleted unseen.
    auto* watcher = common::runAside<Printed>(
        this, [response, print, format = view_->documentFormat(), viewThread = thread(),
               newest = printNumber_, number](QPromise<Printed>& promise) {
            QString pretty = print(response);
            if (newest->load() == number) {
                promise.addResult(Printed(std::move(pretty), format, viewThread));
            }
        });
    connect(watcher, &QFutureWatcher<Printed>::finished, this, [this, watcher, number] {
        watcher->deleteLater();
        if (number != *printNumber_) {
            return;  // a newer response is shown or on its way
        }
        printing_ = false;
        QFuture<Printed> printed = watcher->future();
        view_->showDocument(printed.resultCount() > 0 ? printed.takeResult() : Printed());
    });
    printing_ = true;
    // The old text would pass for the new one's until the print is done.
    view_->setText(QString());
}
