#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "provider/provider_container.h"
#include "tools/api_playground/record/query_param.h"
#include "tools/api_playground/record/request_auth.h"
#include "tools/api_playground/record/request_header.h"
#include "tools/api_playground/record/request_type.h"

class ApiPlaygroundToolContent;
class ApiToolController;

// What the editor does with a tab's request besides the controller's
// actions: the tab's header rows, its URL with its params rows and its
// "Auth" setting (each loaded once per editor content, stored on every
// edit), the send with them, a pasted curl command and the copy as Dart.
// What the user should learn goes to the status bar.

// Loads the tab's stored rows into `content` unless it has rows already,
// then calls onLoaded. A store that fails gives no rows.
QCoro::Task<> loadRequestHeaders(provider::Ref& ref,
                                 std::shared_ptr<ApiPlaygroundToolContent> content,
                                 std::function<void()> onLoaded);

// Starts storing the rows as the tab's header rows (not waited for); a
// write that fails says so on the status bar.
void storeRequestHeaders(provider::Ref& ref, std::int64_t tabId, RequestHeaders rows);

// Loads the tab's stored auth setting into `content` unless it has one
// already, then calls onLoaded (may be empty). A store that fails gives
// none; secrets the keyring could not give are empty, and the status bar
// says so.
QCoro::Task<> loadRequestAuth(provider::Ref& ref, std::shared_ptr<ApiPlaygroundToolContent> content,
                              std::function<void()> onLoaded);

// Starts storing the setting as the tab's (not waited for); a write that
// fails, or secrets the keyring refused, say so on the status bar.
void storeRequestAuth(provider::Ref& ref, std::int64_t tabId, RequestAuth auth);

// Loads the tab's stored URL and params rows into `content` unless it has
// them already, then calls onLoaded (may be empty). The rows follow the
// URL's query (the URL wins should they disagree); a tab with nothing stored
// keeps its URL and gets the rows of its query. A store that fails gives
// nothing stored.
QCoro::Task<> loadRequestParams(provider::Ref& ref,
                                std::shared_ptr<ApiPlaygroundToolContent> content,
                                std::function<void()> onLoaded);

// Starts storing the URL as typed and the params rows (disabled ones too)
// as the tab's (not waited for); a write that fails says so on the status
// bar.
void storeRequestParams(provider::Ref& ref, std::int64_t tabId, QString url, QueryParams rows);

// Sends the request with the rows that can go out and the auth (see
// withAuth), every `{{name}}` in the URL (a value inside the query
// percent-encoded), the rows, the body and the auth's fields replaced by the
// active environment's or the globals' value. A name without a value stops
// the send before it goes out, and the status bar names every such
// variable. When some rows could not go out, or a header row went out in
// place of the auth's header, and the send ended well, the status bar says
// so instead of "OK"; a failed send keeps its own message.
QCoro::Task<> sendRequestWithHeaders(provider::Ref& ref, ApiToolController& controller, QString url,
                                     QString body, RequestHeaders rows, RequestAuth auth = {});

// Puts the request as Dart code (package:http) on the clipboard, with the
// rows and the auth a send would use and the active variables put in (a secret read with
// String.fromEnvironment instead of written), and returns true. Variables
// without a value stay as written and are named on the status bar. Rows that could not go in are
// named on the status bar as an error; a copy of the whole request leaves
// the bar alone (the button tells the user). A request without a URL is not
// copied: the bar says why and the result is false.
bool copyRequestAsDart(provider::Ref& ref, RequestType method, const QString& url,
                       const RequestHeaders& rows, const QString& body,
                       const RequestAuth& auth = {});

// The most header rows a pasted curl command fills in. A real request sends
// a few dozen headers (servers refuse a header block much over 8 to 16 KB,
// which 200 short headers already pass); a command with thousands is made
// by a script or by mistake, and a row widget for each would freeze the
// window for seconds. The first rows are kept.
inline constexpr qsizetype kMaxPastedHeaderRows = 200;

// A request read from a pasted curl command line.
struct PastedRequest {
    RequestType method = RequestType::get;
    QString url;
    RequestHeaders headers;
    QString body;
};

// The request in pasted text that starts with "curl ", or nullopt when the
// text is meant as a URL or the command cannot be read (the status bar then
// says why). What the tab cannot take (unknown options, a method it does not
// offer, the headers past kMaxPastedHeaderRows) is told on the status bar.
std::optional<PastedRequest> readPastedCurl(provider::Ref& ref, const QString& text);
