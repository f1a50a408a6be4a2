#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "tools/api_playground/record/api_tool.h"
#include "tools/api_playground/record/query_param.h"
#include "tools/api_playground/record/request_auth.h"
#include "tools/api_playground/record/request_header.h"
#include "tools/api_playground/state/request_section.h"

// What one tab's editor keeps for as long as its entry stays in the tab map,
// also while the playground is not on screen: the record it was made for
// (which selects the tab's controller and is never replaced), the URL as
// typed with the params rows kept in step with its query (both stored
// beside the tab, not in its record), the body as edited, the header rows
// as edited, the "Auth" setting as edited, and which of the request's
// sections is open. The editor view on screen is made from it and writes
// every edit back into it; the body's edits excepted, which stay in the
// view's document while it shows the body (the view is then the body's
// keeper, asked for it when somebody wants it).
class ApiPlaygroundToolContent {
  public:
    explicit ApiPlaygroundToolContent(ApiTool tool)
        : tool_(std::move(tool)), reqestBody_(tool_.reqestBody()) {}

    const ApiTool& tool() const { return tool_; }

    const QString& url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }

    // The body as edited; while a keeper holds it, a copy taken from the
    // keeper on each call.
    QString reqestBody() const { return keptBody_ ? keptBody_() : reqestBody_; }
    // The body from now on; a keeper stops keeping it.
    void setReqestBody(QString body) {
        keeper_ = nullptr;
        keptBody_ = nullptr;
        reqestBody_ = std::move(body);
    }

    // From now on the body is what `body` gives (the text in `keeper`'s
    // editor), until the keeper lets go of it, another keeper takes over or
    // setReqestBody() replaces it.
    void keepBodyIn(const void* keeper, std::function<QString()> body) {
        keeper_ = keeper;
        keptBody_ = std::move(body);
    }
    // The body stays as `keeper` has it now; nothing when `keeper` no longer
    // keeps it (another editor of the same tab may have taken over).
    void releaseBody(const void* keeper) {
        if (keeper_ == keeper && keptBody_) {
            setReqestBody(keptBody_());
        }
    }

    // nullopt until the tab's stored rows have been loaded.
    const std::optional<RequestHeaders>& headers() const { return headers_; }
    void setHeaders(RequestHeaders headers) { headers_ = std::move(headers); }

    // nullopt until the tab's stored URL and params rows have been loaded
    // (which puts the stored URL in as well).
    const std::optional<QueryParams>& params() const { return params_; }
    void setParams(QueryParams params) { params_ = std::move(params); }

    RequestSection openSection() const { return openSection_; }
    void setOpenSection(RequestSection section) { openSection_ = section; }

    // nullopt until the tab's stored setting has been loaded.
    const std::optional<RequestAuth>& auth() const { return auth_; }
    void setAuth(RequestAuth auth) { auth_ = std::move(auth); }

  private:
    ApiTool tool_;
    QString url_;
    QString reqestBody_;
    const void* keeper_ = nullptr;
    std::function<QString()> keptBody_;
    std::optional<RequestHeaders> headers_;
    std::optional<QueryParams> params_;
    RequestSection openSection_ = RequestSection::none;
    std::optional<RequestAuth> auth_;
};
