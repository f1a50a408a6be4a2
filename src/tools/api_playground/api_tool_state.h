#pragma once

#include <QString>
#include <optional>

#include "tools/api_playground/request_type.h"
#include "tools/api_playground/response_details.h"

// The request state of one tab: whether a send is under way, the chosen
// method, the compact JSON text of the last successful response's data, and
// the details of the last send's answer (none before the first answer and
// after a send that got none). Immutable; every change is a new record.
class ApiToolState {
  public:
    ApiToolState(bool requestState, RequestType requestType, QString response,
                 std::optional<ResponseDetails> details = std::nullopt)
        : requestState_(requestState),
          requestType_(requestType),
          response_(std::move(response)),
          details_(std::move(details)) {}

    bool requestState() const { return requestState_; }
    RequestType requestType() const { return requestType_; }
    const QString& response() const { return response_; }

    ApiToolState copyWith(std::optional<bool> requestState = std::nullopt,
                          std::optional<RequestType> requestType = std::nullopt,
                          std::optional<QString> response = std::nullopt) const {
        return ApiToolState(requestState.value_or(requestState_),
                            requestType.value_or(requestType_),
                            response ? std::move(*response) : response_, details_);
    }

    const std::optional<ResponseDetails>& details() const { return details_; }
    ApiToolState withDetails(std::optional<ResponseDetails> details) const {
        return ApiToolState(requestState_, requestType_, response_, std::move(details));
    }

  private:
    bool requestState_;
    RequestType requestType_;
    QString response_;
    std::optional<ResponseDetails> details_;
};
