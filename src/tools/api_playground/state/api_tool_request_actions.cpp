#include "tools/api_playground/state/api_tool_request_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include "shell/status_bar_controller.h"
#include "tools/api_playground/exchange/curl_command.h"
#include "tools/api_playground/exchange/dart_request_code.h"
#include "tools/api_playground/exchange/query_params.h"
#include "tools/api_playground/exchange/request_variables.h"
#include "tools/api_playground/http/sendable_headers.h"
#include "tools/api_playground/state/api_playground_tool_content.h"
#include "tools/api_playground/state/api_tool_controller.h"
#include "tools/api_playground/state/environment_providers.h"
#include "tools/api_playground/store/local_db_repo.h"
#include "tools/api_playground/store/playground_store.h"

namespace {

void reportError(provider::Ref& ref, const QString& message) {
    ref.notifier(statusBarController).updateState(ToolStatus::error, message);
}

// The method a tab offers for curl's method text, if any.
std::optional<RequestType> offeredMethod(const QString& text) {
    for (const RequestType type : kRequestTypes) {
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
    if (const std::optional<std::int64_t> id = content->tool().id()) {
        try {
            rows = co_await playgroundStore(ref).getRequestHeaders(*id);
        } catch (...) {
            // The store could not be opened; the status bar already says so.
        }
    }
    if (!content->headers()) {
        content->setHeaders(std::move(rows));
    }
    if (onLoaded) {
        onLoaded();
    }
}

void storeRequestHeaders(provider::Ref& ref, std::int64_t tabId, RequestHeaders rows) {
    auto notSaved = [&ref](const QString& why) {
        reportError(ref, QStringLiteral("The headers were not saved: ") + why);
    };
    [](LocalDb& db, std::int64_t id, RequestHeaders rows,
       std::function<void(const QString&)> notSaved) -> QCoro::Task<> {
        try {
            co_await db.updateRequestHeaders(id, std::move(rows), notSaved);
        } catch (const std::exception& e) {
            notSaved(QString::fromUtf8(e.what()));
        }
    }(playgroundStore(ref), tabId, std::move(rows), notSaved);
}

QCoro::Task<> loadRequestParams(provider::Ref& ref,
                                std::shared_ptr<ApiPlaygroundToolContent> content,
                                std::function<void()> onLoaded) {
    std::optional<ApiToolParams> stored;
    if (const std::optional<std::int64_t> id = content->tool().id(); id && !content->params()) {
        try {
            stored = co_await playgroundStore(ref).getRequestParams(*id);
        } catch (...) {
            // The store could not be opened; the status bar already says so.
        }
    }
    if (!content->params()) {
        if (stored) {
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
                                     QString body, RequestHeaders rows) {
    EnvironmentsController& environments = ref.notifier(environmentsProvider);
    co_await environments.ensureLoaded();
    const bool withBody = carriesBody(controller.state().requestType());
    ResolvedRequest resolved = resolveRequest(url, rows, withBody ? body : QString(),
                                              environments.activeVariables().values);
    if (!resolved.missing.isEmpty()) {
        reportError(
            ref, QStringLiteral("Not sent: no value for %1 in the active environment "
                                "or the globals")
                     .arg(QStringLiteral("{{") + resolved.missing.join(QStringLiteral("}}, {{")) +
                          QStringLiteral("}}")));
        co_return;
    }
    QStringList refused;
    RequestHeaders sent = SendableHeaders::select(resolved.headers, &refused);
    // The URL as typed goes with it for what is printed or shown: values
    // (secrets among them) never are.
    co_await controller.sendRequest(std::move(resolved.url), std::move(resolved.body),
                                    std::move(sent), std::move(url));
    if (!refused.isEmpty() && ref.read(statusBarController).status() == ToolStatus::ok) {
        reportError(ref, QStringLiteral("Headers not sent: ") + refused.join(QStringLiteral("; ")));
    }
}

bool copyRequestAsDart(provider::Ref& ref, RequestType method, const QString& url,
                       const RequestHeaders& rows, const QString& body) {
    if (url.trimmed().isEmpty()) {
        reportError(ref, QStringLiteral("Nothing copied: the request has no URL"));
        return false;
    }
    // Plain variables are written as their values; a secret's reference
    // becomes a placeholder that the code reads from the environment.
    const ActiveVariables variables = ref.notifier(environmentsProvider).activeVariables();
    VariableValues values = variables.values;
    QStringList secretNames;
    for (const QString& name : variables.secrets) {
        values.insert(name, DartRequestCode::secretPlaceholder(secretNames.size()));
        secretNames << name;
    }
    ResolvedRequest resolved =
        resolveRequest(url, rows, carriesBody(method) ? body : QString(), values);
    // A secret in the query was encoded as query text: the code writer looks
    // for its placeholder as it is.
    for (qsizetype i = 0; i < secretNames.size(); ++i) {
        const QString placeholder = DartRequestCode::secretPlaceholder(i);
        resolved.url.replace(encodeQueryComponent(placeholder), placeholder);
    }
    QStringList refused;
    const RequestHeaders sent = SendableHeaders::select(resolved.headers, &refused);
    QGuiApplication::clipboard()->setText(
        DartRequestCode::write(method, resolved.url, sent, resolved.body, secretNames));
    if (!resolved.missing.isEmpty()) {
        reportError(
            ref, QStringLiteral("Copied the request as Dart code; no value for %1, left "
                                "as written")
                     .arg(QStringLiteral("{{") + resolved.missing.join(QStringLiteral("}}, {{")) +
                          QStringLiteral("}}")));
    } else if (!refused.isEmpty()) {
        reportError(ref, QStringLiteral("Copied the request as Dart code, leaving out what "
                                        "cannot be sent: ") +
                             refused.join(QStringLiteral("; ")));
    }
    return true;
}

std::optional<PastedRequest> readPastedCurl(provider::Ref& ref, const QString& text) {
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
    if (request.headers.size() > kMaxPastedHeaderRows) {
        leftOut = QStringLiteral("Pasted %1 of %2 headers; the rest were left out")
                      .arg(kMaxPastedHeaderRows)
                      .arg(request.headers.size());
        request.headers.resize(kMaxPastedHeaderRows);
    }
    if (!ignored.isEmpty()) {
        const QString names = ignored.join(QStringLiteral(", "));
        reportError(ref, leftOut.isEmpty()
                             ? QStringLiteral("Filled from the curl command; ignored: ") + names
                             : leftOut + QStringLiteral("; ignored: ") + names);
    } else if (!leftOut.isEmpty()) {
        reportError(ref, leftOut);
    }
    return request;
}
