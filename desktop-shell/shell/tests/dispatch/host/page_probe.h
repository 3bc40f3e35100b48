// Runs the test host's probe script in a webview's main frame and hands its
// answer (a JSON text) to `done` on the main thread.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace test_host {

void run_probe(WebKitWebView* view, const std::string& plan, std::function<void(std::string result)> done);

// Calls `done` once when the view's next load has finished (or failed, with
// the error text).
void on_next_load(WebKitWebView* view, std::function<void(std::string failure)> done);

}  // namespace test_host
