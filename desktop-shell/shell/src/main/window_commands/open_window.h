// movek_open_window {url, width?, height?, label?, title?} -> null.
// Opens a further window on an https address of the panel's own host (port,
// path, query and fragment are free), or raises the window that already has
// the label, leaving its page, size and title as they are. Refusals:
//   "movek_open_window: no panel address"
//   "movek_open_window: bad address"
//   "movek_open_window: foreign host refused"
#pragma once

#include "webview/app.h"
#include "webview/command_args.h"

namespace shell {

void open_window(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

}  // namespace shell
