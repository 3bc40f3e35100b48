// A call runs once, whatever road it took: the page sends a call a second
// time, by script message, when its IPC request failed, and that request
// may have arrived all the same (a navigation cuts it off after it left).
#pragma once

#include "webview/page_message.h"

namespace webview::detail {

struct WindowCore;

// Notes the arrival of `message` in `window`; call it as the call arrives,
// before anything of it runs. False when a call with the same id and the
// right key arrived before, or whose id is too long to keep: it is then
// answered so, and it must not run. Calls with a wrong key or without an id are
// not noted (the key check drops the former). Main thread.
bool claim_call(WindowCore& window, const PageMessage& message);

}  // namespace webview::detail
