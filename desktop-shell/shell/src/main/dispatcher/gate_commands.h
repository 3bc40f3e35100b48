// The gate and readiness signals of the application's own page.
//   movek_gate_open, movek_gate_show: show the calling window -> null
//   movek_app_ready: -> null (no other effect)
// Both refuse any page that is not the application's own.
#pragma once

#include "webview/app.h"
#include "webview/command_args.h"

namespace shell {

void gate_open(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void app_ready(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

}  // namespace shell
