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
#include "tools/api_playground/editor/pretty_json_row_source.h"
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

// The same bytes: a response shared by the state's copies compares at once.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace

QString ResponseWidget::shownPrettyText(const QByteArray& response) const {
    if (!shownOnce_ || printing_ || showsFailedAnswer_ || !sameBytes(shownResponse_, response)) {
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
    if (failedAnswer) {
        if (!shownOnce_ || !showsFailedAnswer_ || shownFailedAnswer_ != *failedAnswer) {
            shownOnce_ = true;
            showsFailedAnswer_ = true;
            shownFailedAnswer_ = *failedAnswer;
            shownResponse_ = QByteArray();
            showFailedAnswer(shownFailedAnswer_);
        }
        return;
    }
    if (!shownOnce_ || showsFailedAnswer_ || !sameBytes(shownResponse_, state_->response())) {
        shownOnce_ = true;
        showsFailedAnswer_ = false;
        shownFailedAnswer_ = QString();
        shownResponse_ = state_->response();
        showResponse(shownResponse_, state_->responseShape(), state_->responseMemo());
    }
}

void ResponseWidget::showResponse(const QByteArray& response, JsonShape shape,
                                  const std::shared_ptr<ApiToolState::ResponseMemo>& memo) {
    const quint64 number = ++*printNumber_;
    if (shape != JsonShape::object) {
        // Only an object is pretty-printed; the shape says so without a parse.
        printing_ = false;
        view_->setText(QString());
        return;
    }
    if (response.size() >= kRowsFromBytes) {
        showRows(number, response, memo);
        return;
    }
    showPrinted(number, response.size(),
                [response] { return prettyJsonObjectText(QString::fromUtf8(response)); });
}

void ResponseWidget::showFailedAnswer(const QString& body) {
    showPrinted(++*printNumber_, body.size(), [body] { return failedAnswerText(body); });
}

void ResponseWidget::showRows(quint64 number, const QByteArray& response,
                              const std::shared_ptr<ApiToolState::ResponseMemo>& memo) {
    if (memo->prettyRows) {
        // This response was shown before (another tab, another tool meanwhile).
        printing_ = false;
        view_->showRows(std::make_shared<PrettyJsonRowSource>(memo->prettyRows));
        return;
    }
    using Rows = std::shared_ptr<const PrettyJsonRows>;
    auto* watcher = common::runAside<Rows>(
        this, [response, newest = printNumber_, number](QPromise<Rows>& promise) {
            if (newest->load() == number) {
                promise.addResult(std::make_shared<const PrettyJsonRows>(response));
            }
        });
    connect(watcher, &QFutureWatcher<Rows>::finished, this, [this, watcher, number, memo] {
        watcher->deleteLater();
        QFuture<Rows> indexed = watcher->future();
        const Rows rows = indexed.resultCount() > 0 ? indexed.takeResult() : nullptr;
        if (rows && !memo->prettyRows) {
            memo->prettyRows = rows;  // for the next view of it, also when this one moved on
        }
        if (number != *printNumber_) {
            return;
        }
        printing_ = false;
        if (rows) {
            view_->showRows(std::make_shared<PrettyJsonRowSource>(rows));
        }
    });
    printing_ = true;
    view_->setText(QString());
}

void ResponseWidget::showPrinted(quint64 number, qsizetype size, std::function<QString()> print) {
    if (size <= kPrintAsideFromChars) {
        printing_ = false;
        view_->setText(print());
        return;
    }
    using Printed = codeview::ReadOnlyDocument;
    // The worker holds only values: the text, how the view lays text out,
    // and the number of the newest print. The watcher is a child of this
    // widget: when the widget goes, so does the wait for the result; a
    // document built all the same is deleted unseen.
    auto* watcher = common::runAside<Printed>(
        this, [print = std::move(print), format = view_->documentFormat(), viewThread = thread(),
               newest = printNumber_, number](QPromise<Printed>& promise) {
            QString pretty = print();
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
