/*
 * Lets a call through the first time its id is seen in a window; a repeat or an overlong id is
 * answered with an error through the message's own sink.
 */
#include "call_claim.h"

#include <string>

#include "app_core.h"
#include "webview/app.h"
#include "window_core.h"

namespace webview::detail {

bool claim_call(WindowCore& window, const PageMessage& message) {
    // These ids stay unrecorded, so a call with a wrong key does not use up the id of a later one
    // with the right key.
    if (message.call_id.empty() || !keys_equal(message.invoke_key, window.app->invoke_key)) return true;
    InvokeResponse response;
    response.kind = InvokeResponse::Kind::Error;
    if (message.call_id.size() > kMaxPageTokenLength) {
        response.error = "command " + message.command + ": a call id has at most " +
                         std::to_string(kMaxPageTokenLength) + " bytes";
    } else if (window.recent_calls.claim(message.call_id)) {
        return true;
    } else {
        response.error = "command " + message.command + " was received already";
    }
    message.sink->send(std::move(response));
    return false;
}

}  // namespace webview::detail
