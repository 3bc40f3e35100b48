// The road of every page command from the page channel (IPC scheme request
// or script message) to its handler:
//   1. the invoke key, compared in constant time; a wrong key writes one line
//      on stderr and the call is never answered;
//   2. the page origin classified;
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
    std::string page_address;  // the Origin of an IPC request, or the webview's address
    Window window;
    Webview webview;
    std::shared_ptr<detail::ResponseSink> sink;
};

void handle_page_message(App& app, PageMessage message);

// Constant-time comparison (for the invoke key).
bool keys_equal(std::string_view a, std::string_view b);

}  // namespace webview
