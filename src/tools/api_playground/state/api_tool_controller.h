#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "common/text_edit.h"
#include "provider/provider.h"
#include "tools/api_playground/http/send_handle.h"
#include "tools/api_playground/record/api_tool.h"
#include "tools/api_playground/record/request_header.h"
#include "tools/api_playground/state/api_tool_state.h"

class ApiToolRepo;

// The request state of one tab and the tab's actions: send the request,
// change the method, change the body. Reports a send on the status bar
// (loading, then OK, then the error when it failed) and writes method and
// body changes to the store for the selected tab. Lives for the whole run.
class ApiToolController : public provider::StateNotifier<ApiToolState> {
  public:
    ApiToolController(ApiTool tool, provider::Ref& ref, ApiToolRepo& repo);

    const ApiTool& tool() const { return tool_; }

    // Sends the request of the state's method to the URL exactly as typed;
    // POST, PATCH and DELETE carry `body`; every method carries `headers`
    // (ApiToolRepo::request says which go out). On success the response's data
    // replaces `response`; on failure the status bar shows "Error requesting "
    // followed by the URL and `response` stays. The loading mark is set for
    // the time of the send. The answer's details replace the state's, also
    // for a failed status; a send that got no answer clears them.
    // `typedUrl`, when given, is what the debug line and the status bar
    // show instead of `url` (the URL before its variables were put in).
    QCoro::Task<> sendRequest(QString url, QString body = {}, RequestHeaders headers = {},
                              QString typedUrl = {});

    // Ends the send in flight like a failed one (the debug line, the loading
    // mark cleared, "Error requesting " and the URL on the status bar). Does
    // nothing when no send is in flight.
    void cancelRequest();

    // The state changes at once; the store write for the selected tab is
    // started and not waited for.
    void updateRequestType(RequestType type);
    // Starts the store write of the body for the selected tab; the state
    // does not change, so typing rebuilds nothing.
    void updateRequestBody(const QString& reqestBody);
    // The body editor of this controller's tab now shows `body`, in the
    // form its edits count positions in (CodeView::readBack): the store's
    // copy of the body starts from it. Writes nothing. Unlike the updates
    // above, these two act on this controller's own tab, not on the selected
    // one: an editor on its way out after the selection moved must not
    // reach the newly selected tab's body. The user only ever types into
    // the selected tab's editor, so both are the same tab whenever it counts.
    void startBodyEdits(const QString& body);
    // One change the user made in the body editor of this controller's tab:
    // the store applies it to its copy and writes the result. Costs the
    // edit, not the body; the state does not change.
    void editRequestBody(const common::TextEdit& edit);

  private:
    void _setLoading(bool loading);

    ApiTool tool_;
    provider::Ref& ref_;
    ApiToolRepo& repo_;
    SendHandle sending_;
    // The user cancelled the send in flight: it ends as a failure that says so.
    bool cancelled_ = false;
};
