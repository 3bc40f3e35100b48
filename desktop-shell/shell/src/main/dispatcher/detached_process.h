// Starting a program, either not waited for or waited for. No shell is
// involved: the program gets exactly the given argument vector. Descriptors
// other than the three standard streams are closed in the child. A child
// that is not waited for is reaped by the main loop when it ends, so none is
// left a zombie.
#pragma once

#include <string>
#include <vector>

#include "webview/result.h"

namespace shell {

struct DetachedProcess {
    std::string file;               // the program to run
    std::vector<std::string> argv;  // argv[0] first
    bool discard_output = false;    // stdout and stderr to /dev/null; else inherited
    bool search_path = false;       // `file` is a name looked up in PATH
};

// A start failure is the system error text (" (os error <n>)").
// Call on the main thread (the reaping runs in the main loop).
webview::Status start_detached_process(const DetachedProcess& process);

// Runs the program and waits for it: its wait status (as waitpid gives it),
// or the start failure's system error text.
webview::Result<int> run_and_wait(const DetachedProcess& process);

}  // namespace shell
