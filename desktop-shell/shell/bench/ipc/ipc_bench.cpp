// Page-command round trips through the shell's real road (invoke key,
// access check, dispatcher or built-in group), measured from pages:
//   shell-scheme    the local page, calls over the IPC scheme
//   shell-messages  a page whose policy blocks the IPC scheme, so the page
//                   API falls back to script messages
//   movek-ipc-bench [--count N] [--only PROGRAM/CASE]   -> one JSON line per program and case
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "manifest/application_manifest.h"
#include "manifest/embedded_pages.h"
#include "page_commands.h"
#include "page_timing.h"
#include "update_slot.h"
#include "urlkit/url.h"
#include "webview/builder.h"
#include "webview/webview.h"

namespace {

struct Run {
    webview::App* app = nullptr;
    std::vector<std::pair<std::string, webview::Webview>> programs;  // name, page
    std::size_t program = 0, next_case = 0;
    int count = 1000;
    std::string only;  // one case and program, for profiling ("" for all)
    int loads_left = 0;
};

void measure_next(const std::shared_ptr<Run>& run) {
    const auto& cases = ipc_bench::cases(run->count);
    if (run->next_case == cases.size()) run->next_case = 0, ++run->program;
    if (run->program == run->programs.size()) {
        run->app->exit(0);
        return;
    }
    const ipc_bench::Case& c = cases[run->next_case++];
    auto& [name, view] = run->programs[run->program];
    if (!run->only.empty() && run->only != name + "/" + c.name) return measure_next(run);
    view.with_webview([run, name, c](WebKitWebView* native) {
        ipc_bench::measure(native, name, c, [run](nlohmann::json line) {
            std::cout << line.dump() << std::endl;
            measure_next(run);
        });
    });
}

webview::Status open_pages(webview::App& app, const std::shared_ptr<Run>& run) {
    app.manage<shell::UpdateSlot>();
    run->app = &app;
    const std::pair<std::string, webview::WindowUrl> pages[] = {
        {"shell-scheme", webview::WindowUrl::local("index.html")},
        {"shell-messages", webview::WindowUrl::external(*urlkit::Url::parse("bench://localhost/page.html"))},
    };
    run->loads_left = 2;
    for (const auto& [name, url] : pages) {
        auto window = app.window_builder(name == "shell-scheme" ? "main" : "private-bench", url)
                          .inner_size({640, 480})
                          .build();
        if (!window) return window.error();
        webview::Webview view = window->webview();
        run->programs.emplace_back(name, view);
        view.with_webview([run](WebKitWebView* native) {
            ipc_bench::when_loaded(native, [run] {
                if (--run->loads_left == 0) measure_next(run);
            });
        });
    }
    return {};
}

// The page whose policy keeps it off the IPC scheme.
webview::SchemeResponse bench_page(const webview::SchemeRequest&) {
    webview::SchemeResponse response;
    const std::string_view page = ipc_bench::bench_page_html();
    response.body.assign(page.begin(), page.end());
    response.content_type = "text/html; charset=utf-8";
    response.headers = {{"Content-Security-Policy", "connect-src 'none'"}};
    return response;
}

}  // namespace

int main(int argc, char** argv) {
    auto run = std::make_shared<Run>();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--count") == 0) run->count = std::max(20, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--only") == 0) run->only = argv[i + 1];
    }
    webview::Builder builder;
    builder.invoke_handler(shell::dispatch_page_command);
    builder.uri_scheme("bench", bench_page);
    builder.setup([run](webview::App& app) { return open_pages(app, run); });
    auto app = builder.build(shell::manifest::build_application_manifest(shell::manifest::EmbeddedPages::builtin()));
    if (!app) {
        std::fprintf(stderr, "movek-ipc-bench: %s\n", app.error().message.c_str());
        return 1;
    }
    app.value()->run();
}
