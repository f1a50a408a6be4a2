#pragma once

#include <QString>
#include <optional>

#include "tools/api_playground/http/json_text.h"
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
// view has to parse the response again to learn it.
// Immutable; every change is a new record.
class ApiToolState {
  public:
    ApiToolState(bool requestState, RequestType requestType, QString response,
                 std::optional<ResponseDetails> details = std::nullopt,
                 std::optional<QString> failedAnswerBody = std::nullopt)
        : requestState_(requestState),
          requestType_(requestType),
          response_(std::move(response)),
          responseShape_(jsonShape(response_)),
          details_(std::move(details)),
          failedAnswerBody_(std::move(failedAnswerBody)) {}

    bool requestState() const { return requestState_; }
    RequestType requestType() const { return requestType_; }
    const QString& response() const { return response_; }
    JsonShape responseShape() const { return responseShape_; }

    ApiToolState copyWith(std::optional<bool> requestState = std::nullopt,
                          std::optional<RequestType> requestType = std::nullopt,
                          std::optional<QString> response = std::nullopt) const {
        if (response) {
            // A response of unknown shape: parsed here, once.
            return ApiToolState(requestState.value_or(requestState_),
                                requestType.value_or(requestType_), std::move(*response), details_,
                                failedAnswerBody_);
        }
        ApiToolState next = *this;
        next.requestState_ = requestState.value_or(requestState_);
        next.requestType_ = requestType.value_or(requestType_);
        return next;
    }

    // A new response whose shape the decode already knows.
    ApiToolState withResponse(QString response, JsonShape shape) const {
        ApiToolState next = *this;
        next.response_ = std::move(response);
        next.responseShape_ = shape;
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
    QString response_;
    JsonShape responseShape_;
    std::optional<ResponseDetails> details_;
    std::optional<QString> failedAnswerBody_;
};
