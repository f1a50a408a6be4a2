/*
 * Runs one tab's send and keeps its request state, seeded with loading off, the record's method
 * and its stored response. sendRequest sets loading and awaits the repo through the SendHandle
 * that cancelRequest can abort. It then writes either the response or the failure's answer details
 * into the state and clears loading, and the status bar follows each step. Method and body changes
 * go to the playground store: method and whole-body writes use the selected tab's id, and body
 * edits use this tab's own id.
 */
#include "tools/api_playground/state/api_tool_controller.h"

#include "common/debug_print.h"
#include "shell/status_bar_controller.h"
#include "tools/api_playground/http/api_tool_repo.h"
#include "tools/api_playground/http/http_failure.h"
#include "tools/api_playground/state/api_playground_providers.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/store/playground_store.h"

ApiToolController::ApiToolController(ApiTool tool, provider::Ref& ref, ApiToolRepo& repo)
    : StateNotifier(ApiToolState(false, tool.type(), tool.response())),
      tool_(std::move(tool)),
      ref_(ref),
      repo_(repo) {}

void ApiToolController::_setLoading(bool loading) {
    // copyWith's first argument is the loading flag. The status bar moves to loading or ok with
    // it, so a failed send passes through ok here before the error below overwrites it.
    setState(state().copyWith(loading));
    ref_.notifier(statusBarController).updateState(loading ? ToolStatus::loading : ToolStatus::ok);
}

QCoro::Task<> ApiToolController::sendRequest(QString url, QString body, RequestHeaders headers,
                                             QString typedUrl) {
    if (typedUrl.isEmpty()) {
        typedUrl = url;
    }
    // This is reset before each send, so a cancel of an earlier send cannot turn this send's
    // failure into "Request cancelled".
    cancelled_ = false;
    _setLoading(true);
    const RequestType method = state().requestType();
    if (method == RequestType::get) {
        common::debugPrint(QStringLiteral("Request Body : ") + tool_.reqestBody());
        common::debugPrint(QStringLiteral("Url from textController") + typedUrl);
    }
    bool failed = false;
    QString failureReason;
    std::optional<ResponseDetails> failureDetails;
    std::optional<QString> failedAnswerBody;
    try {
        // Not one conditional expression: GCC 12 mishandles co_await in one.
        QCoro::Task<HttpResponse> sending =
            method == RequestType::get
                ? repo_.getRequest(url, std::move(headers), &sending_)
                : repo_.request(method, url, carriesBody(method) ? std::move(body) : QString(),
                                std::move(headers), &sending_);
        const HttpResponse response = co_await sending;
        setState(state()
                     .withResponse(response.dataAsCompactJson(), response.shape())
                     .withAnswer(response.details()));
    } catch (const HttpFailure& failure) {
        failed = true;
        // A body cut off or a cancelled send is no answer to describe.
        if (failure.kind() != HttpFailure::Kind::transport) {
            failureDetails = failure.details();
            failedAnswerBody = failure.body();
        }
        // Only a failure that explains itself adds its text after the URL; any other failure shows
        // just "Error requesting " and the URL.
        if (failure.explainsItself()) {
            failureReason = QString::fromStdString(failure.what());
        }
    } catch (...) {
        failed = true;
    }
    // The response is left as it was; only the answer details and answer body change, and both are
    // empty when no answer came.
    if (failed) {
        common::debugPrint(QStringLiteral("Some error occured!"));
        setState(state().withAnswer(std::move(failureDetails), std::move(failedAnswerBody)));
    }
    _setLoading(false);
    if (failed) {
        QString message = QStringLiteral("Error requesting ") + typedUrl;
        // A cancelled send replaces the whole message, URL included.
        if (cancelled_) {
            message = QStringLiteral("Request cancelled");
        } else if (!failureReason.isEmpty()) {
            message += QStringLiteral(": ") + failureReason;
        }
        ref_.notifier(statusBarController).updateState(ToolStatus::error, message);
    }
}

void ApiToolController::cancelRequest() {
    // A cancel is acted on only while the state's requestState() is set and the handle has a send
    // in flight. Otherwise cancelled_ stays false, so the next failure reads as an error, not as a
    // cancel.
    if (state().requestState() && sending_.inFlight()) {
        cancelled_ = true;
        sending_.abort();
    }
}

void ApiToolController::updateRequestType(RequestType type) {
    setState(state().copyWith(std::nullopt, type));
    const std::int64_t id = ref_.read(selectedApiToolIdProvider);
    // Not waited for; a failed write is not reported.
    playgroundStore(ref_).updateApiToolRequestType(id, type);
}

void ApiToolController::updateRequestBody(const QString& reqestBody) {
    const std::int64_t id = ref_.read(selectedApiToolIdProvider);
    playgroundStore(ref_).updateRequestBody(id, reqestBody);
}

void ApiToolController::startBodyEdits(const QString& body) {
    // A record without an id has no stored row, so nothing is started or written.
    if (const std::optional<std::int64_t> id = tool_.id()) {
        playgroundStore(ref_).startRequestBodyEdits(*id, body);
    }
}

void ApiToolController::editRequestBody(const common::TextEdit& edit) {
    if (const std::optional<std::int64_t> id = tool_.id()) {
        playgroundStore(ref_).editRequestBody(*id, edit);
    }
}
