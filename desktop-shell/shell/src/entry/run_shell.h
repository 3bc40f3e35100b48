// The program's main routine. It runs the command-line modes itself and
// loads the window libraries only for the windowed shell.
#pragma once

namespace shell {

// Runs a command-line mode or the windowed shell. Does not return while the
// shell runs: the process ends in the window loop, a mode or a fatal failure.
int run_shell(int argc, char** argv);

}  // namespace shell
