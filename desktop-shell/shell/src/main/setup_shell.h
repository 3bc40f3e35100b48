// The setup hook: runs once on the main thread when the window loop is ready.
#pragma once

#include "shell_setup.h"
#include "webview/app.h"
#include "webview/result.h"

namespace shell {

// Inserts the empty update slot, opens the window "main" on the start
// address with its page globals, turns media on and installs the media gate.
// Fails with the window layer's error when the main window cannot be built.
webview::Status setup_shell(webview::App& app, const ShellSetup& setup);

}  // namespace shell
