/*
 * Connects a tab's editor to the store, the environments and the tab's controller. Each load
 * function awaits the tab's stored headers, auth, or URL and params, then fills the shared content
 * only where it is still nullopt, so a value set during the wait is kept, and then calls onLoaded.
 * Each store function starts a write without waiting for it and reports a failure on the status
 * bar. Sending and copying as Dart both resolve variables, apply the Auth setting through withAuth
 * and filter headers through SendableHeaders. readPastedCurl turns a curl command into a method,
 * URL, headers and body, and every problem or note goes to the status bar's error state.
 */
#include "tools/api_playground/state/api_tool_request_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include "shell/status_bar_controller.h"
#include "tools/api_playground/exchange/authed_request.h"
#include "tools/api_playground/exchange/curl_command.h"
#include "tools/api_playground/exchange/dart_request_code.h"
#include "tools/api_playground/exchange/query_params.h"
#include "tools/api_playground/exchange/request_variables.h"
#include "tools/api_playground/http/sendable_headers.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/api_tool_controller.h"
#include "tools/api_playground/state/environment_providers.h"
#include "tools/api_playground/state/request_auth_provider.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/store/playground_store.h"

namespace {

void reportError(provider::Ref& ref, const QString& message) {
    ref.notifier(statusBarController).updateState(ToolStatus::error, message);
}

QString missingVariables(const QStringList& names) {
    // For example, {"host","token"} gives "{{host}}, {{token}}". An empty list would give "{{}}",
    // so callers check for missing names first.
    return QStringLiteral("{{") + names.join(QStringLiteral("}}, {{")) + QStringLiteral("}}");
}

// The method a tab offers for curl's method text, if any.
std::optional<RequestType> offeredMethod(const QString& text) {
    for (const RequestType type : kRequestTypes) {
        // Unlike requestTypeFromText this ignores case, so curl's "post" or "Post" maps to post.
        if (text.compare(requestTypeText(type), Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<> loadRequestHeaders(provider::Ref& ref,
                                 std::shared_ptr<ApiPlaygroundToolContent> content,
                                 std::function<void()> onLoaded) {
    RequestHeaders rows;
    // A tab without an id keeps the empty rows, and a store failure also leaves them empty.
    if (const std::optional<std::int64_t> id = content->tool().id()) {
        try {
            rows = co_await playgroundStore(ref).getRequestHeaders(*id);
        } catch (...) {
            // The store could not be opened; the status bar already says so.
        }
    }
    // The rows are set only while still unloaded. Rows set by an edit during the await are kept,
    // and a second load changes nothing.
    if (!content->headers()) {
        content->setHeaders(std::move(rows));
    }
    if (onLoaded) {
        onLoaded();
    }
}

void storeRequestHeaders(provider::Ref& ref, std::int64_t tabId, RequestHeaders rows) {
    // This captures ref by reference and may run after this function returns (on a failed write),
    // so the Ref must outlive the write.
    auto notSaved = [&ref](const QString& why) {
        reportError(ref, QStringLiteral("The headers were not saved: ") + why);
    };
    // Everything is passed as parameters rather than captures: a coroutine lambda's captures live
    // in the lambda object, which is gone once this statement ends, while by-value parameters are
    // moved into the coroutine frame.
    [](LocalDb& db, std::int64_t id, RequestHeaders rows,
       std::function<void(const QString&)> notSaved) -> QCoro::Task<> {
        try {
            co_await db.updateRequestHeaders(id, std::move(rows), notSaved);
        } catch (const std::exception& e) {
            notSaved(QString::fromUtf8(e.what()));
        }
    }(playgroundStore(ref), tabId, std::move(rows), notSaved);
}

QCoro::Task<> loadRequestAuth(provider::Ref& ref, std::shared_ptr<ApiPlaygroundToolContent> content,
                              std::function<void()> onLoaded) {
    RequestAuthRepo::Loaded loaded;
    if (const std::optional<std::int64_t> id = content->tool().id()) {
        try {
            loaded = co_await ref.read(requestAuthRepoProvider).load(*id);
        } catch (...) {
            // The store could not be opened; the status bar already says so.
        }
    }
    // Only the first load sets the auth and reports secrets that were not read; a later or
    // overtaken load neither replaces the setting nor repeats the keyring message.
    if (!content->auth()) {
        content->setAuth(std::move(loaded.auth));
        if (loaded.secretsNotRead) {
            reportError(ref, QStringLiteral("The auth secrets of this tab could not be read from "
                                            "the keyring; they are empty"));
        }
    }
    if (onLoaded) {
        onLoaded();
    }
}

void storeRequestAuth(provider::Ref& ref, std::int64_t tabId, RequestAuth auth) {
    // save reports back through the callback. A failed save and secrets kept in the store instead
    // of the keyring give different messages, and a clean save shows nothing.
    ref.read(requestAuthRepoProvider)
        .save(tabId, std::move(auth), [&ref](const RequestAuthRepo::SaveReport& report) {
            if (!report.notSaved.isEmpty()) {
                reportError(ref, QStringLiteral("The auth was not saved: ") + report.notSaved);
            } else if (report.keptInStore) {
                reportError(ref, QStringLiteral("The keyring refused the auth's secrets: they "
                                                "are kept in the store"));
            }
        });
}

QCoro::Task<> loadRequestParams(provider::Ref& ref,
                                std::shared_ptr<ApiPlaygroundToolContent> content,
                                std::function<void()> onLoaded) {
    std::optional<ApiToolParams> stored;
    // Unlike the header and auth loads, the store is read only while the params are still
    // unloaded.
    if (const std::optional<std::int64_t> id = content->tool().id(); id && !content->params()) {
        try {
            stored = co_await playgroundStore(ref).getRequestParams(*id);
        } catch (...) {
            // The store could not be opened; the status bar already says so.
        }
    }
    if (!content->params()) {
        if (stored) {
            // A stored URL replaces url_. The rows are then brought in line with the URL's query
            // through queryParamsAfterUrlEdit, starting from the stored rows or from none.
            content->setUrl(stored->url);
        }
        content->setParams(
            queryParamsAfterUrlEdit(stored ? stored->rows : QueryParams{}, content->url()));
    }
    if (onLoaded) {
        onLoaded();
    }
}

void storeRequestParams(provider::Ref& ref, std::int64_t tabId, QString url, QueryParams rows) {
    auto notSaved = [&ref](const QString& why) {
        reportError(ref, QStringLiteral("The URL and its params were not saved: ") + why);
    };
    [](LocalDb& db, std::int64_t id, QString url, QueryParams rows,
       std::function<void(const QString&)> notSaved) -> QCoro::Task<> {
        try {
            co_await db.updateRequestParams(id, std::move(url), std::move(rows), notSaved);
        } catch (const std::exception& e) {
            notSaved(QString::fromUtf8(e.what()));
        }
    }(playgroundStore(ref), tabId, std::move(url), std::move(rows), notSaved);
}

QCoro::Task<> sendRequestWithHeaders(provider::Ref& ref, ApiToolController& controller, QString url,
                                     QString body, RequestHeaders rows, RequestAuth auth) {
    EnvironmentsController& environments = ref.notifier(environmentsProvider);
    // Waits until the environments are loaded, so the first send of a run can resolve its
    // variables.
    co_await environments.ensureLoaded();
    // For a method without a body, the body is dropped before resolving. So a {{name}} used only
    // in a GET's body text is never reported missing.
    const bool withBody = carriesBody(controller.state().requestType());
    ResolvedRequest resolved = resolveRequest(url, rows, withBody ? body : QString(),
                                              environments.activeVariables().values, auth);
    // Nothing is sent when any variable lacks a value. For example, the URL "{{host}}/users" with
    // no host gives "Not sent: no value for {{host}} …", and loading is never set.
    if (!resolved.missing.isEmpty()) {
        reportError(ref, QStringLiteral("Not sent: no value for %1 in the active environment "
                                        "or the globals")
                             .arg(missingVariables(resolved.missing)));
        co_return;
    }
    AuthedRequest authed =
        withAuth(resolved.auth, std::move(resolved.url), std::move(resolved.headers));
    QStringList refused;
    // Rows that SendableHeaders will not send are collected in `refused` and reported only after a
    // successful send.
    RequestHeaders sent = SendableHeaders::select(authed.headers, &refused);
    // The URL as typed goes with it for what is printed or shown: values
    // (secrets among them, an API key in the query too) never are.
    co_await controller.sendRequest(std::move(authed.url), std::move(resolved.body),
                                    std::move(sent), std::move(url));
    // After a failed or cancelled send, the status bar already holds that error; the notes below
    // would overwrite it, so they are skipped.
    if (ref.read(statusBarController).status() != ToolStatus::ok) {
        co_return;
    }
    QStringList notes;
    if (!authed.replacedBy.isEmpty()) {
        notes << QStringLiteral("Sent the header row \"%1\" in place of the Auth setting's")
                     .arg(authed.replacedBy);
    }
    if (!refused.isEmpty()) {
        notes << QStringLiteral("Headers not sent: ") + refused.join(QStringLiteral("; "));
    }
    if (!notes.isEmpty()) {
        // Notes after a success use the error status, replacing the ok one.
        reportError(ref, notes.join(QStringLiteral("; ")));
    }
}

bool copyRequestAsDart(provider::Ref& ref, RequestType method, const QString& url,
                       const RequestHeaders& rows, const QString& body, const RequestAuth& auth) {
    if (url.trimmed().isEmpty()) {
        reportError(ref, QStringLiteral("Nothing copied: the request has no URL"));
        return false;
    }
    // Plain variables are written as their values; a secret's reference
    // becomes a placeholder that the code reads from the environment.
    const ActiveVariables variables = ref.notifier(environmentsProvider).activeVariables();
    VariableValues values = variables.values;
    QStringList secretNames;
    // Each secret's value is replaced by a numbered placeholder. For example, secrets
    // {"token","key"} get placeholders 0 and 1 and secretNames becomes [token, key], and that
    // order is the index DartRequestCode::write receives.
    for (const QString& name : variables.secrets) {
        values.insert(name, DartRequestCode::secretPlaceholder(secretNames.size()));
        secretNames << name;
    }
    const ResolvedRequest resolved =
        resolveRequest(url, rows, carriesBody(method) ? body : QString(), values, auth);
    AuthedRequest authed = withAuth(resolved.auth, resolved.url, resolved.headers);
    // The first header holds the Auth value only when no header row replaced the basic setting.
    if (resolved.auth.kind == AuthKind::basic && authed.replacedBy.isEmpty()) {
        // withAuth put it first; the program encodes it itself.
        authed.headers.first().value =
            DartRequestCode::basicAuthValue(resolved.auth.user, resolved.auth.password);
    }
    // A secret in the query (a variable there, or an API key) was
    // percent-encoded as query text; the program encodes the secret itself.
    for (qsizetype i = 0; i < secretNames.size(); ++i) {
        // The placeholder is searched for in its percent-encoded form, as it stands in the query
        // after resolving and withAuth.
        authed.url.replace(encodeQueryComponent(DartRequestCode::secretPlaceholder(i)),
                           DartRequestCode::encodedSecretPlaceholder(i));
    }
    QStringList refused;
    const RequestHeaders sent = SendableHeaders::select(authed.headers, &refused);
    QGuiApplication::clipboard()->setText(
        DartRequestCode::write(method, authed.url, sent, resolved.body, secretNames));
    // Missing variables take precedence: when both occur, the refused headers are not mentioned.
    if (!resolved.missing.isEmpty()) {
        reportError(ref, QStringLiteral("Copied the request as Dart code; no value for %1, left "
                                        "as written")
                             .arg(missingVariables(resolved.missing)));
    } else if (!refused.isEmpty()) {
        reportError(ref, QStringLiteral("Copied the request as Dart code, leaving out what "
                                        "cannot be sent: ") +
                             refused.join(QStringLiteral("; ")));
    }
    return true;
}

std::optional<PastedRequest> readPastedCurl(provider::Ref& ref, const QString& text) {
    // Text that does not look like curl gives nullopt with nothing reported, unlike a curl command
    // that fails to parse.
    if (!CurlCommand::looksLikeCurl(text)) {
        return std::nullopt;
    }
    QString error;
    const std::optional<CurlCommand> command = CurlCommand::parse(text, &error);
    if (!command) {
        reportError(ref, error);
        return std::nullopt;
    }
    PastedRequest request{RequestType::get, command->url, command->headers, command->body};
    QStringList ignored = command->ignoredFlags;
    if (const std::optional<RequestType> method = offeredMethod(command->method)) {
        request.method = *method;
    } else {
        // TRACE, CONNECT and the like: the closest method the tab offers.
        request.method = request.body.isEmpty() ? RequestType::get : RequestType::post;
        ignored << QStringLiteral("the method %1 (sent as %2)")
                       .arg(command->method, requestTypeText(request.method));
    }
    QString leftOut;
    // Rows past kMaxPastedHeaderRows are dropped, and the first ones in the command's order are
    // kept.
    if (request.headers.size() > kMaxPastedHeaderRows) {
        leftOut = QStringLiteral("Pasted %1 of %2 headers; the rest were left out")
                      .arg(kMaxPastedHeaderRows)
                      .arg(request.headers.size());
        request.headers.resize(kMaxPastedHeaderRows);
    }
    if (!ignored.isEmpty()) {
        const QString names = ignored.join(QStringLiteral(", "));
        // One status message carries both the truncation and the ignored flags, with the
        // truncation first.
        reportError(ref, leftOut.isEmpty()
                             ? QStringLiteral("Filled from the curl command; ignored: ") + names
                             : leftOut + QStringLiteral("; ignored: ") + names);
    } else if (!leftOut.isEmpty()) {
        reportError(ref, leftOut);
    }
    return request;
}
