// movek_open_app_window {url}: starts a second copy of the program on an
// https address of the panel's host -> null. The copy gets the address as
// its only argument, inherits the standard streams and is not waited for.
#pragma once

#include "webview/app.h"
#include "webview/command_args.h"

namespace shell {

void open_app_window(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

}  // namespace shell
