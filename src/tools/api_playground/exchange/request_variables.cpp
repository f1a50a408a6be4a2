#include "tools/api_playground/exchange/request_variables.h"

ActiveVariables activeVariables(const Environments& environments,
                                std::optional<std::int64_t> active) {
    ActiveVariables variables;
    auto take = [&variables](const EnvironmentVariables& table) {
        for (const EnvironmentVariable& variable : table) {
            variables.values.insert(variable.name, variable.value);
            if (variable.secret) {
                variables.secrets.insert(variable.name);
            } else {
                variables.secrets.remove(variable.name);
            }
        }
    };
    take(environments.globals);
    if (active) {
        if (const Environment* environment = environments.find(*active)) {
            take(environment->variables);
        }
    }
    return variables;
}

ResolvedRequest resolveRequest(const QString& url, const RequestHeaders& headers,
                               const QString& body, const VariableValues& values,
                               const RequestAuth& auth) {
    ResolvedRequest resolved;
    auto resolve = [&](const QString& text) {
        if (indexOfDoubleBrace(text) < 0) {
            return text;  // shared, not copied: a body may be megabytes
        }
        ResolvedText result = resolveVariables(text, values);
        for (QString& name : result.missing) {
            if (!resolved.missing.contains(name)) {
                resolved.missing.append(std::move(name));
            }
        }
        return std::move(result.text);
    };
    resolved.url = resolve(url);
    resolved.headers.reserve(headers.size());
    for (const RequestHeader& row : headers) {
        if (row.enabled) {
            resolved.headers << RequestHeader{resolve(row.name), resolve(row.value), true};
        } else {
            resolved.headers << row;
        }
    }
    resolved.body = resolve(body);
    resolved.auth = auth;
    RequestAuth& sent = resolved.auth;
    switch (auth.kind) {
        case AuthKind::none:
            break;
        case AuthKind::bearer:
            sent.token = resolve(auth.token);
            break;
        case AuthKind::basic:
            sent.user = resolve(auth.user);
            sent.password = resolve(auth.password);
            break;
        case AuthKind::apiKey:
            sent.keyName = resolve(auth.keyName);
            sent.keyValue = resolve(auth.keyValue);
            break;
    }
    return resolved;
}
