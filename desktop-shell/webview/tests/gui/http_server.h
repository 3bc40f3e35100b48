// A plain HTTP server on 127.0.0.1 for pages of a remote origin; it serves
// the files of the pages folder. Lives on the main loop.
#pragma once

#include <string>

namespace gui_test {

// Starts the server (main thread) and returns its origin, "http://127.0.0.1:<port>".
std::string start_http_server();

}  // namespace gui_test
