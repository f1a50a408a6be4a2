#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringView>

// The HTTP method of a request tab. The ordinal is what the store keeps:
// new methods are appended, so that every store file keeps its meaning.
// `delete` is a C++ keyword, so that member is spelled `delete_`.
enum class RequestType : std::uint8_t {
    get = 0,
    post = 1,
    patch = 2,
    delete_ = 3,
    put = 4,
    head = 5,
    options = 6,
};

// All members in ordinal order.
inline constexpr std::array<RequestType, 7> kRequestTypes = {
    RequestType::get, RequestType::post, RequestType::patch,  RequestType::delete_,
    RequestType::put, RequestType::head, RequestType::options};

// The order of the method menu: the usual order of the HTTP methods.
inline constexpr std::array<RequestType, 7> kRequestTypesInMenuOrder = {
    RequestType::get,     RequestType::post, RequestType::put,    RequestType::patch,
    RequestType::delete_, RequestType::head, RequestType::options};

// Whether a send of the method carries the body editor's text.
constexpr bool carriesBody(RequestType type) {
    return type == RequestType::post || type == RequestType::put || type == RequestType::patch ||
           type == RequestType::delete_;
}

// The display text: "GET", "POST", "PATCH", "DELETE", "PUT", "HEAD", "OPTIONS".
QString requestTypeText(RequestType type);

// The member name: "get", "post", "patch", "delete", "put", "head", "options".
QString requestTypeName(RequestType type);

// The text form: "RequestType." followed by the member name.
QString toString(RequestType type);

// A display text, compared exactly; any other text gives get.
RequestType requestTypeFromText(QStringView text);
