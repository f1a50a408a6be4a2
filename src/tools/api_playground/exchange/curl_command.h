#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "tools/api_playground/record/request_header.h"

// A request read from a pasted `curl ...` command line: what a request tab
// can take over from it. The line is split into words like a shell would
// (ShellWords) and the options that make up a request are read:
// -X/--request, -H/--header, -d/--data/--data-ascii/--data-raw/--data-binary,
// --json, -G/--get, -I/--head, --url. Everything else is ignored and named
// in ignoredFlags, so that the user learns what was left behind.
struct CurlCommand {
    QString method;  // as given by -X, else POST with data, HEAD with -I, else GET
    QString url;
    RequestHeaders headers;  // in command order, repeats kept, all enabled
    QString body;            // several data options joined with '&' as curl does
    QStringList ignoredFlags;

    // The request, or nullopt with `error` saying why the line cannot be
    // read: it is not a curl command, a quote is not closed, an option lacks
    // its value, or there is no URL.
    static std::optional<CurlCommand> parse(const QString& line, QString* error);
    // Whether pasted text is meant as a curl command rather than a URL.
    static bool looksLikeCurl(const QString& text);
};
