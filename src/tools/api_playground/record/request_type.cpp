/*
 * Converts a RequestType to its upper-case display text or lower-case member name, and a display
 * text back to a RequestType. requestTypeFromText tries each member of kRequestTypes against
 * requestTypeText, so a round trip through the display text gives back the same member as long as
 * every text is distinct.
 */
#include "tools/api_playground/record/request_type.h"

QString requestTypeText(RequestType type) {
    switch (type) {
        case RequestType::get:
            return QStringLiteral("GET");
        case RequestType::post:
            return QStringLiteral("POST");
        case RequestType::patch:
            return QStringLiteral("PATCH");
        case RequestType::delete_:
            return QStringLiteral("DELETE");
        case RequestType::put:
            return QStringLiteral("PUT");
        case RequestType::head:
            return QStringLiteral("HEAD");
        case RequestType::options:
            return QStringLiteral("OPTIONS");
    }
    // Reached only when `type` holds a value that no case names, for instance an ordinal of 7 cast
    // to RequestType; such a value then shows as GET.
    return QStringLiteral("GET");
}

QString requestTypeName(RequestType type) {
    switch (type) {
        case RequestType::get:
            return QStringLiteral("get");
        case RequestType::post:
            return QStringLiteral("post");
        case RequestType::patch:
            return QStringLiteral("patch");
        case RequestType::delete_:
            return QStringLiteral("delete");
        case RequestType::put:
            return QStringLiteral("put");
        case RequestType::head:
            return QStringLiteral("head");
        case RequestType::options:
            return QStringLiteral("options");
    }
    return QStringLiteral("get");
}

QString toString(RequestType type) {
    return QStringLiteral("RequestType.") + requestTypeName(type);
}

RequestType requestTypeFromText(QStringView text) {
    // The match is exact and case-sensitive: "get", " GET" or an unknown text such as "TRACE" all
    // fall through to get.
    for (RequestType type : kRequestTypes) {
        if (text == requestTypeText(type)) {
            return type;
        }
    }
    return RequestType::get;
}
