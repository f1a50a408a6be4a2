#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "tools/api_playground/http/json_text.h"
#include "tools/api_playground/http/pretty_json_rows.h"
#include "tools/api_playground/http/response_details.h"
#include "tools/api_playground/record/request_type.h"

// The request state of one tab: whether a send is under way, the chosen
// method, the compact JSON text of the last successful response's data, and
// the last send's answer: its details (none before the first answer and
// after a send that got none) and, when it was a failed answer (a status
// outside 200 to 299, a body that is not the JSON its type says), its body
// as text. What the response area shows comes from one exchange: the failed
// answer's body while there is one, else the last successful response.
// The response's shape (object, array, other) travels with it, so that no
// view has to parse the response again to learn it. The response is
// UTF-8, shared by every copy of the state: a large one costs its size
// once, not twice as UTF-16.
// Immutable; every change is a new record.
class ApiToolState {
  public:
    // What views work out from one response and keep with it, so that the
    // next view of the same response (the tab shown again) does not: made
    // anew with every new response, shared by the state's copies. UI thread
    // only.
    struct ResponseMemo {
        std::shared_ptr<const PrettyJsonRows> prettyRows;
    };

    ApiToolState(bool requestState, RequestType requestType, const QString& response,
                 std::optional<ResponseDetails> details = std::nullopt,
                 std::optional<QString> failedAnswerBody = std::nullopt)
        : requestState_(requestState),
          requestType_(requestType),
          response_(response.toUtf8()),
          responseShape_(jsonShape(response)),
          details_(std::move(details)),
          failedAnswerBody_(std::move(failedAnswerBody)) {}

    bool requestState() const { return requestState_; }
    RequestType requestType() const { return requestType_; }
    // UTF-8.
    const QByteArray& response() const { return response_; }
    JsonShape responseShape() const { return responseShape_; }
    const std::shared_ptr<ResponseMemo>& responseMemo() const { return memo_; }

    ApiToolState copyWith(std::optional<bool> requestState = std::nullopt,
                          std::optional<RequestType> requestType = std::nullopt,
                          const std::optional<QString>& response = std::nullopt) const {
        if (response) {
            // A response of unknown shape: parsed here, once.
            return ApiToolState(requestState.value_or(requestState_),
                                requestType.value_or(requestType_), *response, details_,
                                failedAnswerBody_);
        }
        ApiToolState next = *this;
        next.requestState_ = requestState.value_or(requestState_);
        next.requestType_ = requestType.value_or(requestType_);
        return next;
    }

    // A new response (UTF-8) whose shape the decode already knows.
    ApiToolState withResponse(QByteArray response, JsonShape shape) const {
        ApiToolState next = *this;
        next.response_ = std::move(response);
        next.responseShape_ = shape;
        next.memo_ = std::make_shared<ResponseMemo>();
        return next;
    }

    const std::optional<ResponseDetails>& details() const { return details_; }
    const std::optional<QString>& failedAnswerBody() const { return failedAnswerBody_; }

    // The last send's answer: its details, and its body when it failed.
    ApiToolState withAnswer(std::optional<ResponseDetails> details,
                            std::optional<QString> failedAnswerBody = std::nullopt) const {
        ApiToolState next = *this;
        next.details_ = std::move(details);
        next.failedAnswerBody_ = std::move(failedAnswerBody);
        return next;
    }

  private:
    bool requestState_;
    RequestType requestType_;
    QByteArray response_;
    JsonShape responseShape_;
    std::shared_ptr<ResponseMemo> memo_ = std::make_shared<ResponseMemo>();
    std::optional<ResponseDetails> details_;
    std::optional<QString> failedAnswerBody_;
};
