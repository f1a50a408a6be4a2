/*
 * Gathers the variables a send sees and puts their values into a request's texts. activeVariables
 * lays the active environment's table over the globals and records which names are secret.
 * resolveUrlVariables and resolveRequest then replace the `{{name}}` references with those values,
 * and addMissing collects every name that has no value into one list, each name once, in order of
 * first use.
 */
#include "tools/api_playground/exchange/request_variables.h"

#include "tools/api_playground/exchange/query_params.h"

namespace {

// Takes `names` by value so that each new name can be moved in; a name already listed by an
// earlier text is not added again.
void addMissing(QStringList& missing, QStringList names) {
    for (QString& name : names) {
        if (!missing.contains(name)) {
            missing.append(std::move(name));
        }
    }
}

}  // namespace

ActiveVariables activeVariables(const Environments& environments,
                                std::optional<std::int64_t> active) {
    ActiveVariables variables;
    // A later table overrides both the value and the secrecy: a global secret that the environment
    // redefines as non-secret stops being secret.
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
    // The globals go first so that the environment's entries overwrite them.
    take(environments.globals);
    if (active) {
        // An id that no longer names an environment is ignored and leaves the globals alone.
        if (const Environment* environment = environments.find(*active)) {
            take(environment->variables);
        }
    }
    return variables;
}

ResolvedText resolveUrlVariables(QStringView url, const VariableValues& values) {
    const qsizetype hash = url.indexOf(u'#');
    const qsizetype queryEnd = hash < 0 ? url.size() : hash;
    // The query ends at the first '#', and the '?' is searched for only before it.
    const qsizetype question = url.first(queryEnd).indexOf(u'?');
    if (question < 0) {
        return resolveVariables(url, values);
    }
    // Everything up to and with the '?' is resolved plainly, so a value there may be a whole base
    // URL with a query of its own.
    ResolvedText resolved = resolveVariables(url.first(question + 1), values);
    const QStringView query = url.sliced(question + 1, queryEnd - question - 1);
    qsizetype copied = 0;
    // A reference without a value does not move `copied`, so its text stays in the next slice as
    // written. For example, "q={{term}}" with term "a&b" gives "q=a%26b".
    for (const VariableReference& reference : variableReferences(query)) {
        const auto value = values.constFind(reference.name);
        if (value == values.cend()) {
            addMissing(resolved.missing, {reference.name});
            continue;
        }
        resolved.text.append(query.sliced(copied, reference.from - copied));
        resolved.text.append(encodeQueryComponent(*value));
        copied = reference.from + reference.length;
    }
    resolved.text.append(query.sliced(copied));
    // The fragment is resolved plainly, and its missing names join the list after the query's.
    ResolvedText fragment = resolveVariables(url.sliced(queryEnd), values);
    resolved.text.append(fragment.text);
    addMissing(resolved.missing, std::move(fragment.missing));
    return resolved;
}

ResolvedRequest resolveRequest(const QString& url, const RequestHeaders& headers,
                               const QString& body, const VariableValues& values,
                               const RequestAuth& auth) {
    ResolvedRequest resolved;
    auto resolve = [&](const QString& text) {
        // A text without "{{" is returned as it is and adds no missing names.
        if (indexOfDoubleBrace(text) < 0) {
            return text;  // shared, not copied: a body may be megabytes
        }
        ResolvedText result = resolveVariables(text, values);
        addMissing(resolved.missing, std::move(result.missing));
        return std::move(result.text);
    };
    if (indexOfDoubleBrace(url) >= 0) {
        ResolvedText result = resolveUrlVariables(url, values);
        resolved.url = std::move(result.text);
        addMissing(resolved.missing, std::move(result.missing));
    } else {
        resolved.url = url;
    }
    resolved.headers.reserve(headers.size());
    for (const RequestHeader& row : headers) {
        if (row.enabled) {
            // Only enabled rows have their names and values resolved; a disabled row is copied
            // unchanged, so its references are never reported as missing.
            resolved.headers << RequestHeader{resolve(row.name), resolve(row.value), true};
        } else {
            resolved.headers << row;
        }
    }
    resolved.body = resolve(body);
    // The auth is copied whole first, then only the fields of its kind are replaced.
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
