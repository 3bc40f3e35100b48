#include "call_claim.h"

#include "app_core.h"
#include "webview/app.h"
#include "window_core.h"

namespace webview::detail {

bool claim_call(WindowCore& window, const PageMessage& message) {
    if (message.call_id.empty() || !keys_equal(message.invoke_key, window.app->invoke_key)) return true;
    if (window.recent_calls.claim(message.call_id)) return true;
    InvokeResponse response;
    response.kind = InvokeResponse::Kind::Error;
    response.error = "command " + message.command + " was received already";
    message.sink->send(std::move(response));
    return false;
}

}  // namespace webview::detail
