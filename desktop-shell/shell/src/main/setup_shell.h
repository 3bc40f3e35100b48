// The setup hook: runs once on the main thread when the window loop is ready.
#pragma once

#include "shell_setup.h"
#include "webview/app.h"
#include "webview/result.h"

namespace shell {

// Inserts the empty update slot, runs the start-up sign-in hand-off, opens
// the window "main" on the session or start address with its page globals,
// turns media on, installs the media gate and, with shared sign-in on,
// starts the sign-out watch.
// Fails with the window layer's error when the main window cannot be built.
webview::Status setup_shell(webview::App& app, const ShellSetup& setup);

}  // namespace shell
