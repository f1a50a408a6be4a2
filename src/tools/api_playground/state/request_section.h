#pragma once

// The sections of a request that fold under the request row, one open at a
// time; which one is open is kept in the tab's editor content.
enum class RequestSection {
    none,  // all folded
    params,
    headers,
    auth,
};
