/*
 * Converts member names to camel case by ASCII rules alone, with no locale. Any byte that is not
 * an ASCII letter or digit ends a run and is dropped.
 */
#include "generator/string_extension.h"

namespace generator::internal {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string StringExtension::upperCamel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // For example, "user_id-2" gives the runs user, id and 2, which become "UserId2", and
    // lowerCamel then gives "userId2". Letters after the first in a run are kept, so "HTTPCode"
    // stays as it is.
    bool runStart = true;
    for (char c : text) {
        if (isAsciiAlnum(c)) {
            out.push_back(runStart ? asciiUpper(c) : c);
            runStart = false;
        } else {
            runStart = true;
        }
    }
    return out;
}

std::string StringExtension::lowerCamel(std::string_view text) {
    std::string out = upperCamel(text);
    if (!out.empty()) {
        out[0] = asciiLower(out[0]);
    }
    return out;
}

}  // namespace generator::internal
