// An HTTP(S) server on 127.0.0.1 for pages of a remote origin; it serves the
// files of the pages folder. Lives on the main loop.
#pragma once

#include <string>

namespace gui_test {

// Starts the server (main thread) and returns its origin, "http://127.0.0.1:<port>".
std::string start_http_server();

// The same over TLS with a fresh self-signed certificate for 127.0.0.1, which
// the webviews are told to accept; returns "https://127.0.0.1:<port>".
std::string start_https_server();

}  // namespace gui_test
