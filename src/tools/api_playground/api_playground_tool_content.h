#pragma once

#include <QString>
#include <optional>

#include "tools/api_playground/api_tool.h"
#include "tools/api_playground/request_header.h"

// What one tab's editor keeps for as long as its entry stays in the tab map,
// also while the playground is not on screen: the record it was made for
// (which selects the tab's controller and is never replaced), the URL as
// typed (never stored), the body as edited, and the header rows as edited
// with whether their section is open. The editor view on screen is made from
// it and writes every edit back into it.
class ApiPlaygroundToolContent {
  public:
    explicit ApiPlaygroundToolContent(ApiTool tool)
        : tool_(std::move(tool)), reqestBody_(tool_.reqestBody()) {}

    const ApiTool& tool() const { return tool_; }

    const QString& url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }

    const QString& reqestBody() const { return reqestBody_; }
    void setReqestBody(const QString& body) { reqestBody_ = body; }

    // nullopt until the tab's stored rows have been loaded.
    const std::optional<RequestHeaders>& headers() const { return headers_; }
    void setHeaders(RequestHeaders headers) { headers_ = std::move(headers); }

    bool headersOpen() const { return headersOpen_; }
    void setHeadersOpen(bool open) { headersOpen_ = open; }

  private:
    ApiTool tool_;
    QString url_;
    QString reqestBody_;
    std::optional<RequestHeaders> headers_;
    bool headersOpen_ = false;
};
