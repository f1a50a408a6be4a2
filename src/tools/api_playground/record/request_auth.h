#pragma once

#include <QString>

// A tab's "Auth" setting: what a send adds to authenticate (see withAuth).
// The fields of every kind are kept, whichever is chosen, so that switching
// the kind back finds what was typed; only the chosen kind's fields go out.
enum class AuthKind { none, bearer, basic, apiKey };

struct RequestAuth {
    AuthKind kind = AuthKind::none;
    QString token;            // bearer
    QString user;             // basic
    QString password;         // basic
    QString keyName;          // API key
    QString keyValue;         // API key
    bool keyInQuery = false;  // API key: a query parameter instead of a header

    bool operator==(const RequestAuth&) const = default;
};
