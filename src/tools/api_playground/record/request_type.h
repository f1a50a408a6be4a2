#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringView>

// The HTTP method of a request tab. The ordinal is what the store keeps.
// `delete` is a C++ keyword, so that member is spelled `delete_`.
enum class RequestType : std::uint8_t {
    get = 0,
    post = 1,
    patch = 2,
    delete_ = 3,
};

// All members in ordinal order.
inline constexpr std::array<RequestType, 4> kRequestTypes = {
    RequestType::get, RequestType::post, RequestType::patch, RequestType::delete_};

// The display text: "GET", "POST", "PATCH", "DELETE".
QString requestTypeText(RequestType type);

// The member name: "get", "post", "patch", "delete".
QString requestTypeName(RequestType type);

// The text form: "RequestType." followed by the member name.
QString toString(RequestType type);

// "GET", "POST", "PATCH" and "DELETE", compared exactly; any other text gives get.
RequestType requestTypeFromText(QStringView text);
