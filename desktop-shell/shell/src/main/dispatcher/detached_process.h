// Starting a program that the shell does not wait for. No shell is
// involved: the program gets exactly the given argument vector. Descriptors
// other than the three standard streams are closed in the child, and the
// main loop reaps the child when it ends, so none is left a zombie.
#pragma once

#include <string>
#include <vector>

#include "webview/result.h"

namespace shell {

struct DetachedProcess {
    std::string file;               // the program to run
    std::vector<std::string> argv;  // argv[0] first
    bool discard_output = false;    // stdout and stderr to /dev/null; else inherited
    bool search_path = false;       // `file` is looked up in $PATH when it has no "/"
};

// A start failure is the system error text (" (os error <n>)").
webview::Status start_detached_process(const DetachedProcess& process);

}  // namespace shell
