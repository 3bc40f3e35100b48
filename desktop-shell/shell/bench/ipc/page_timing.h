// What the benchmark programs share: running the measurement script in a
// page, turning its latencies into the figures they print, and the window of
// the bare floor programs.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ipc_bench {

struct Case {
    std::string name;     // "inline", "query", "1mib"
    std::string command;  // what the page calls
    int count;
    int payload_bytes;
};

// The cases every program measures, in order.
const std::vector<Case>& cases(int count);

// Runs the case in the view's page; `done` gets the figures as one JSON
// object {program, case, calls, calls_per_second, median_ms, p90_ms} (or
// {program, case, error}).
void measure(WebKitWebView* view, const std::string& program, const Case& c,
             std::function<void(nlohmann::json)> done);

// The plain page both programs measure in.
std::string_view bench_page_html();

// Calls `done` once when the view's next load has finished (connect it
// before the load can end).
void when_loaded(WebKitWebView* view, std::function<void()> done);

// The value of "--count N" (at least 20), else `fallback`.
int count_option(int argc, char** argv, int fallback);

// A shown window with a webview on `content`, whose top frame gets `script`
// at document start: the whole of a floor program's window.
WebKitWebView* floor_view(WebKitUserContentManager* content, std::string_view script);

// Measures every case in turn in the view's page, writing each figure as one
// JSON line to standard output, then quits the GTK main loop.
void measure_all_then_quit(WebKitWebView* view, const std::string& program, int count);

}  // namespace ipc_bench
