#pragma once

#include <QString>
#include <optional>

#include "tools/api_playground/http/response_details.h"
#include "tools/api_playground/record/request_type.h"

// The request state of one tab: whether a send is under way, the chosen
// method, the compact JSON text of the last successful response's data, and
// the last send's answer: its details (none before the first answer and
// after a send that got none) and, when it was a failed answer (a status
// outside 200 to 299, a body that is not the JSON its type says), its body
// as text. What the response area shows comes from one exchange: the failed
// answer's body while there is one, else the last successful response.
// Immutable; every change is a new record.
class ApiToolState {
  public:
    ApiToolState(bool requestState, RequestType requestType, QString response,
                 std::optional<ResponseDetails> details = std::nullopt,
                 std::optional<QString> failedAnswerBody = std::nullopt)
        : requestState_(requestState),
          requestType_(requestType),
          response_(std::move(response)),
          details_(std::move(details)),
          failedAnswerBody_(std::move(failedAnswerBody)) {}

    bool requestState() const { return requestState_; }
    RequestType requestType() const { return requestType_; }
    const QString& response() const { return response_; }

    ApiToolState copyWith(std::optional<bool> requestState = std::nullopt,
                          std::optional<RequestType> requestType = std::nullopt,
                          std::optional<QString> response = std::nullopt) const {
        return ApiToolState(
            requestState.value_or(requestState_), requestType.value_or(requestType_),
            response ? std::move(*response) : response_, details_, failedAnswerBody_);
    }

    const std::optional<ResponseDetails>& details() const { return details_; }
    const std::optional<QString>& failedAnswerBody() const { return failedAnswerBody_; }

    // The last send's answer: its details, and its body when it failed.
    ApiToolState withAnswer(std::optional<ResponseDetails> details,
                            std::optional<QString> failedAnswerBody = std::nullopt) const {
        return ApiToolState(requestState_, requestType_, response_, std::move(details),
                            std::move(failedAnswerBody));
    }

  private:
    bool requestState_;
    RequestType requestType_;
    QString response_;
    std::optional<ResponseDetails> details_;
    std::optional<QString> failedAnswerBody_;
};
