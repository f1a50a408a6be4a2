#pragma once

#include <QString>

#include "tools/api_playground/record/request_auth.h"

// Auth settings of each kind, for tests that build them by the dozen.
namespace test_support {

inline RequestAuth bearer(const QString& token) {
    RequestAuth auth;
    auth.kind = AuthKind::bearer;
    auth.token = token;
    return auth;
}

inline RequestAuth basic(const QString& user, const QString& password) {
    RequestAuth auth;
    auth.kind = AuthKind::basic;
    auth.user = user;
    auth.password = password;
    return auth;
}

inline RequestAuth apiKey(const QString& name, const QString& value, bool inQuery) {
    RequestAuth auth;
    auth.kind = AuthKind::apiKey;
    auth.keyName = name;
    auth.keyValue = value;
    auth.keyInQuery = inQuery;
    return auth;
}

}  // namespace test_support
