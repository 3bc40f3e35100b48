// The private IPC scheme: page commands as POST requests, answered in the
// response.
#pragma once

#include <webkit2/webkit2.h>

namespace webview::detail {

struct AppCore;

// The scheme's request handler; `data` is the AppCore.
void on_ipc_request(WebKitURISchemeRequest* request, gpointer data);

}  // namespace webview::detail
