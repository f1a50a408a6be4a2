#pragma once

#include <QString>
#include <optional>

#include "tools/api_playground/request_type.h"

// The request state of one tab: whether a send is under way, the chosen
// method, and the compact JSON text of the last successful response's data.
// Immutable; every change is a new record.
class ApiToolState {
  public:
    ApiToolState(bool requestState, RequestType requestType, QString response)
        : requestState_(requestState), requestType_(requestType), response_(std::move(response)) {}

    bool requestState() const { return requestState_; }
    RequestType requestType() const { return requestType_; }
    const QString& response() const { return response_; }

    ApiToolState copyWith(std::optional<bool> requestState = std::nullopt,
                          std::optional<RequestType> requestType = std::nullopt,
                          std::optional<QString> response = std::nullopt) const {
        return ApiToolState(requestState.value_or(requestState_),
                            requestType.value_or(requestType_),
                            response ? std::move(*response) : response_);
    }

  private:
    bool requestState_;
    RequestType requestType_;
    QString response_;
};
