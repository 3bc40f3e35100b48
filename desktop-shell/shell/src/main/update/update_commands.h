// The self-update, fed by the application's own page:
//   movek_update_begin {filename, total?} -> the installer file's path
//   movek_update_chunk {data}             -> bytes written so far
//   movek_update_install                  -> the installer file's path
// begin creates (or truncates) the file in the private download folder,
// each chunk appends its base64-decoded bytes and sends the progress event,
// install checks the file, starts the installer and ends the application
// 900 ms later. The installer is code the page hands over, so only the
// application's own page may drive it: "update: not the application's own
// page" otherwise.
#pragma once

#include "webview/app.h"
#include "webview/command_args.h"

namespace shell {

void update_begin(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void update_chunk(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void update_install(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

// Body of the thread that ends the application after the installer started:
// 900 ms, then the loop's exit with status 0; when that request cannot be
// delivered, the clean-up before exit and the end of the process, status 0.
void exit_after_install(webview::App& app);

}  // namespace shell
