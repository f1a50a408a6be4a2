/*
 * Adds a request's auth setting to its URL and header rows. withAuth appends an API key meant for
 * the query to the URL. Otherwise it asks authHeader for one header and puts it first, unless an
 * enabled row of the same name already exists.
 */
#include "tools/api_playground/exchange/authed_request.h"

#include <QByteArray>

#include "tools/api_playground/exchange/query_params.h"

namespace {

// The auth as one header, or an empty name when it adds none.
RequestHeader authHeader(const RequestAuth& auth) {
    switch (auth.kind) {
        case AuthKind::none:
            return {};
        case AuthKind::bearer:
            return {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + auth.token, true};
        case AuthKind::basic: {
            // Basic encodes user:password in UTF-8 and then in base64: user a with password b
            // gives a:b, then Basic YTpi.
            const QByteArray pair = (auth.user + u':' + auth.password).toUtf8();
            return {QStringLiteral("Authorization"),
                    QStringLiteral("Basic ") + QString::fromLatin1(pair.toBase64()), true};
        }
        case AuthKind::apiKey:
            // A key meant for the query adds no header here; withAuth appends it to the URL
            // instead.
            if (auth.keyInQuery) {
                return {};
            }
            return {auth.keyName, auth.keyValue, true};
    }
    // A kind outside the cases above adds nothing.
    return {};
}

QString withQueryPair(const QString& url, const QString& name, const QString& value) {
    const qsizetype hash = url.indexOf(u'#');
    QString main = hash < 0 ? url : url.first(hash);
    main.append(main.contains(u'?') ? (main.endsWith(u'?') ? QString() : QStringLiteral("&"))
                                    : QStringLiteral("?"));
    main.append(encodeQueryComponent(name));
    main.append(u'=');
    main.append(encodeQueryComponent(value));
    if (hash >= 0) {
        main.append(QStringView(url).sliced(hash));
    }
    return main;
}

}  // namespace

AuthedRequest withAuth(const RequestAuth& auth, QString url, RequestHeaders headers) {
    AuthedRequest result{std::move(url), std::move(headers), {}};
    if (auth.kind == AuthKind::apiKey && auth.keyInQuery) {
        if (!auth.keyName.isEmpty()) {
            result.url = withQueryPair(result.url, auth.keyName, auth.keyValue);
        }
        return result;
    }
    RequestHeader header = authHeader(auth);
    // An empty name means there is no header: either auth is none, or an API key header has no
    // name.
    if (header.name.isEmpty()) {
        return result;
    }
    for (const RequestHeader& row : result.headers) {
        // Row names are trimmed before the case-insensitive match, and a disabled row never blocks
        // the auth header.
        if (row.enabled && row.name.trimmed().compare(header.name, Qt::CaseInsensitive) == 0) {
            result.replacedBy = row.name.trimmed();
            return result;
        }
    }
    // First, as the client's own default headers go: the rows come after.
    result.headers.prepend(std::move(header));
    return result;
}
