// The shell's own page commands.
#pragma once

#include "webview/app.h"
#include "webview/invocation.h"

namespace shell {

// The page-command handler: true when the name is one of the shell's
// commands and the call was taken over (answered now or by its task).
bool dispatch_page_command(webview::App& app, webview::Invocation& call);

}  // namespace shell
