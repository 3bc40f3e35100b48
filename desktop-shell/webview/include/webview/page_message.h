// The road of every page command from the page channel (IPC scheme request
// or script message) to its handler:
//   1. the invoke key, compared in constant time; a wrong key writes one line
//      on stderr and the call is never answered;
//   2. the calling document's origin classified (never the window's address);
//   3. the access check;
//   4. allowed calls go to the command group ("plugin:<group>|...") or to the
//      application's command handler.
#pragma once

#include <memory>
#include <string>

#include "webview/invocation.h"
#include "webview/result.h"

namespace webview {

class App;

struct PageMessage {
    std::string command;
    Result<InvokeBody> args = InvokeBody{};  // an error: the body could not be read
    std::string invoke_key;
    // The sending document's origin: the Origin header of an IPC request, or
    // what the main frame's private script world reads for a script message.
    std::string origin;
    std::string document;  // the sending document's token, "" when none came
    std::string call_id;   // the page's id of this call, "" when none came
    Window window;
    Webview webview;
    std::shared_ptr<detail::ResponseSink> sink;
};

void handle_page_message(App& app, PageMessage message);


// Constant-time comparison (for the invoke key).
bool keys_equal(std::string_view a, std::string_view b);

}  // namespace webview
