/*
 * Turns a pasted curl command line into a CurlCommand. parse splits the line with ShellWords and
 * then walks the words: plain words become the URL, and expandShortCluster splits clustered short
 * flags. Each flag is looked up in kRequestOptions; a flag that means nothing to a request is
 * checked against the tables of ignored options that still take a value, so that its value is not
 * taken for the URL. Afterwards the collected data becomes the body, --json adds its default
 * headers, -G moves the body into the query, and the method is chosen.
 */
#include "tools/api_playground/exchange/curl_command.h"

#include <array>
#include <string_view>

#include "tools/api_playground/exchange/shell_words.h"

namespace {

// curl options that take a value but mean nothing to a request tab; their
// value must be skipped, not taken for the URL. Short ones are letters.
constexpr std::string_view kShortWithValue = "AbcCDeEFKmoPQrtTuUwxyYz";
// ignoredTakesValue matches these only as whole words.
constexpr std::array<std::string_view, 40> kLongWithValue = {
    "--user-agent",
    "--cookie",
    "--cookie-jar",
    "--continue-at",
    "--dump-header",
    "--referer",
    "--cert",
    "--form",
    "--form-string",
    "--config",
    "--max-time",
    "--output",
    "--ftp-port",
    "--quote",
    "--range",
    "--telnet-option",
    "--upload-file",
    "--user",
    "--proxy-user",
    "--write-out",
    "--proxy",
    "--speed-limit",
    "--speed-time",
    "--time-cond",
    "--connect-timeout",
    "--cacert",
    "--capath",
    "--key",
    "--pass",
    "--resolve",
    "--connect-to",
    "--retry",
    "--retry-delay",
    "--retry-max-time",
    "--max-redirs",
    "--limit-rate",
    "--interface",
    "--data-urlencode",
    "--oauth2-bearer",
    "--output-dir",
};

// data: "@name" means a file curl would read; dataRaw: always the text itself.
enum class Option { method, header, data, dataRaw, json, get, head, url, none };

struct OptionName {
    std::string_view name;
    Option option;
};

// --url is matched separately in requestOption. --data-raw is the only data option here whose
// value is never read as a file name.
constexpr std::array<OptionName, 14> kRequestOptions = {{
    {"-X", Option::method},
    {"--request", Option::method},
    {"-H", Option::header},
    {"--header", Option::header},
    {"-d", Option::data},
    {"--data", Option::data},
    {"--data-ascii", Option::data},
    {"--data-raw", Option::dataRaw},
    {"--data-binary", Option::data},
    {"--json", Option::json},
    {"-G", Option::get},
    {"--get", Option::get},
    {"-I", Option::head},
    {"--head", Option::head},
}};

Option requestOption(const QString& flag) {
    if (flag == QLatin1String("--url")) {
        return Option::url;
    }
    for (const OptionName& known : kRequestOptions) {
        // An exact, case-sensitive match against the table; a miss gives Option::none.
        if (flag == QLatin1String(known.name.data(), static_cast<qsizetype>(known.name.size()))) {
            return known.option;
        }
    }
    return Option::none;
}

bool takesValue(Option option) {
    // -G and -I are switches. For none, whether a value follows is decided by ignoredTakesValue
    // instead.
    return option != Option::get && option != Option::head && option != Option::none;
}

bool ignoredTakesValue(const QString& flag) {
    if (flag.startsWith(QLatin1String("--"))) {
        for (std::string_view name : kLongWithValue) {
            if (flag == QLatin1String(name.data(), static_cast<qsizetype>(name.size()))) {
                return true;
            }
        }
        return false;
    }
    // Short flags arrive here as two characters, a dash and one letter; such a flag takes a value
    // when its letter is in kShortWithValue.
    return flag.size() == 2 &&
           kShortWithValue.find(static_cast<char>(flag[1].unicode())) != std::string_view::npos;
}

bool hasHeader(const RequestHeaders& headers, const QString& name) {
    for (const RequestHeader& header : headers) {
        // The match ignores case, so a Content-type row counts as Content-Type.
        if (header.name.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// "Name: value" (blanks after the colon dropped) or curl's "Name;" for an
// empty value; nullopt for text that is no header.
std::optional<RequestHeader> headerFrom(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon > 0) {
        // Splits at the first colon, so a value may hold colons: Host: a:8080 gives Host and
        // a:8080. A leading colon at index 0 is not taken as a header.
        return RequestHeader{text.left(colon).trimmed(), text.mid(colon + 1).trimmed(), true};
    }
    // A lone ; is not a header.
    if (text.endsWith(u';') && text.size() > 1) {
        return RequestHeader{text.chopped(1).trimmed(), QString(), true};
    }
    return std::nullopt;
}

// Splits "-XPOST" into "-X" and "POST", and "-sSL" into "-s" "-S" "-L";
// long options and plain words are given back as they are.
QStringList expandShortCluster(const QString& word, QString* attachedValue) {
    // Words of two characters or fewer, long options and words without a dash come back unchanged,
    // and attachedValue is left untouched.
    if (word.size() <= 2 || word.startsWith(QLatin1String("--")) || !word.startsWith(u'-')) {
        return {word};
    }
    QStringList flags;
    for (qsizetype i = 1; i < word.size(); ++i) {
        const QString flag = QStringLiteral("-") + word[i];
        flags << flag;
        // The first flag that takes a value ends the cluster, and the rest of the word becomes its
        // value. In -sXPOST this gives -s, then -X with POST attached; in -sX nothing is attached
        // and the caller takes the next word.
        if (takesValue(requestOption(flag)) || ignoredTakesValue(flag)) {
            if (i + 1 < word.size()) {
                *attachedValue = word.mid(i + 1);
            }
            break;
        }
    }
    return flags;
}

}  // namespace

bool CurlCommand::looksLikeCurl(const QString& text) {
    // Requires curl followed by a space, so curl alone or a word that only starts with curl does
    // not count.
    return text.trimmed().startsWith(QLatin1String("curl "));
}

std::optional<CurlCommand> CurlCommand::parse(const QString& line, QString* error) {
    // Sets error only when the caller passed one.
    auto fail = [&](QString why) -> std::optional<CurlCommand> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    const ShellWords::Result split = ShellWords::split(line);
    if (!split.error.isEmpty()) {
        return fail(QStringLiteral("The curl command cannot be read: ") + split.error + u'.');
    }
    // The first word must be exactly curl; a path to curl does not match.
    if (split.words.isEmpty() || split.words.first() != QLatin1String("curl")) {
        return fail(QStringLiteral("The text is not a curl command."));
    }

    CurlCommand command;
    QStringList dataParts;
    QStringList jsonParts;
    bool sawData = false;  // also data from a file that is not read: curl would still POST
    bool asGet = false;
    bool asHead = false;
    bool optionsEnded = false;
    QStringList extraUrls;
    // The first URL wins; later ones go to extraUrls and are reported as ignored.
    auto takeUrl = [&](const QString& url) {
        (command.url.isEmpty() ? command.url : extraUrls.emplace_back()) = url;
    };

    const QStringList& words = split.words;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        // After -- every word is a URL; a lone - is taken as a URL too.
        if (optionsEnded || !word.startsWith(u'-') || word == QLatin1String("-")) {
            takeUrl(word);
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString attached;
        const QStringList flags = expandShortCluster(word, &attached);
        for (qsizetype f = 0; f < flags.size(); ++f) {
            const QString& flag = flags[f];
            const Option option = requestOption(flag);
            const bool last = f + 1 == flags.size();
            const bool needsValue = takesValue(option) || ignoredTakesValue(flag);
            QString value;
            // Only the last flag of a cluster can take a value, because expandShortCluster stops
            // there. The value comes from the cluster if one was attached, otherwise from the next
            // word, which ++i consumes.
            if (needsValue && last) {
                if (!attached.isNull()) {
                    value = attached;
                } else if (i + 1 < words.size()) {
                    value = words[++i];
                } else {
                    return fail(QStringLiteral("The option %1 needs a value.").arg(flag));
                }
            }
            // Data read from a file still counts here, since curl would still POST it.
            sawData = sawData || option == Option::data || option == Option::dataRaw ||
                      option == Option::json;
            switch (option) {
                case Option::method:
                    command.method = value;
                    break;
                case Option::header:
                    if (std::optional<RequestHeader> header = headerFrom(value)) {
                        command.headers << *header;
                    } else {
                        // Header text with neither a colon nor a trailing ; is reported together
                        // with its value.
                        command.ignoredFlags << flag + u' ' + value;
                    }
                    break;
                case Option::data:
                    if (value.startsWith(u'@')) {  // a file curl would read
                        command.ignoredFlags << flag + u' ' + value;
                    } else {
                        dataParts << value;
                    }
                    break;
                case Option::dataRaw:
                    dataParts << value;
                    break;
                case Option::json:
                    if (value.startsWith(u'@')) {
                        command.ignoredFlags << flag + u' ' + value;
                    } else {
                        jsonParts << value;
                    }
                    break;
                case Option::get:
                    asGet = true;
                    break;
                case Option::head:
                    asHead = true;
                    break;
                case Option::url:
                    takeUrl(value);
                    break;
                case Option::none:
                    // Unknown flags are named without their value; an ignored flag that takes a
                    // value has already consumed it above.
                    command.ignoredFlags << flag;
                    break;
            }
        }
    }
    if (command.url.isEmpty()) {
        return fail(QStringLiteral("The curl command has no URL."));
    }
    for (const QString& url : extraUrls) {
        command.ignoredFlags << url;
    }
    if (!split.rest.isEmpty()) {
        command.ignoredFlags << split.rest;
    }

    // -d a=1 -d b=2 gives a=1&b=2; --json pieces are appended after that with no separator.
    command.body = dataParts.join(u'&') + jsonParts.join(QString());
    if (!jsonParts.isEmpty()) {
        // What --json adds unless the command sets these headers itself.
        if (!hasHeader(command.headers, QStringLiteral("Content-Type"))) {
            command.headers << RequestHeader{QStringLiteral("Content-Type"),
                                             QStringLiteral("application/json"), true};
        }
        if (!hasHeader(command.headers, QStringLiteral("Accept"))) {
            command.headers << RequestHeader{QStringLiteral("Accept"),
                                             QStringLiteral("application/json"), true};
        }
    }
    if (asGet && !command.body.isEmpty()) {
        // -G sends the data as the query of a GET.
        command.url += (command.url.contains(u'?') ? u'&' : u'?') + command.body;
        command.body.clear();
    }
    // An explicit -X wins. Otherwise -I gives HEAD, data without -G gives POST, and anything else
    // gives GET.
    if (command.method.isEmpty()) {
        command.method = asHead              ? QStringLiteral("HEAD")
                         : sawData && !asGet ? QStringLiteral("POST")
                                             : QStringLiteral("GET");
    }
    return command;
}
