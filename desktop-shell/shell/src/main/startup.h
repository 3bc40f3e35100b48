// The windowed shell's start-up, once the program has found that no
// command-line mode was asked for.
#pragma once

namespace shell {

// Environment defaults, start address, title, then the webview shell with
// the setup hook, the page-command handler and the manifest, and its run
// loop. Does not return: the process ends in the window loop or in a fatal
// start-up failure.
[[noreturn]] int run_windowed_shell(int argc, char** argv);

}  // namespace shell
