// The page script's cost and the speech command's round trip, measured in
// the shell's own road (the real layer, manifest and dispatcher):
//   page    the same page loaded again and again in two windows that differ
//           only in the page script after the page globals; each load gives
//           navigation start -> DOMContentLoaded and -> load event
//   round   tts_speak (which waits for `spd-say -C`) against the plain own
//           command movek_app_ready, from the page of the window "main"
//   movek-page-script-bench --address URL [--loads N] [--calls N]
//     -> one JSON line per load and per round-trip case
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "manifest/application_manifest.h"
#include "manifest/embedded_pages.h"
#include "page_commands.h"
#include "page_script.h"
#include "page_script_bench_navigation_timing_js.h"
#include "page_script_bench_round_trips_js.h"
#include "page_timing.h"
#include "quoted_literal.h"
#include "update_slot.h"
#include "urlkit/url.h"
#include "webview/builder.h"
#include "webview/webview.h"

namespace {

struct View {
    bool script;  // the page script after the page globals
    webview::Webview view;
};

struct Bench {
    webview::App* app = nullptr;
    std::string address;
    int loads = 40;
    int calls = 100;
    std::vector<View> views;
    int loads_done = 0;
    int first_loads_left = 0;
    std::size_t next_round = 0;
};

using Done = std::function<void(std::string)>;

// Runs `body` as an async function in the view's page; `done` gets the
// returned text (or the error's).
void run_function(WebKitWebView* view, std::string_view body, GVariant* arguments, Done done) {
    webkit_web_view_call_async_javascript_function(
        view, body.data(), static_cast<gssize>(body.size()), arguments, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Done> done(static_cast<Done*>(data));
            GError* error = nullptr;
            JSCValue* value =
                webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
            std::string text = error ? std::string("error: ") + error->message : "";
            g_clear_error(&error);
            if (value) {
                char* string = jsc_value_to_string(value);
                text = string ? string : "";
                g_free(string);
                g_object_unref(value);
            }
            (*done)(text);
        },
        new Done(std::move(done)));
}

void round_trips(const std::shared_ptr<Bench>& bench);

// One load of the page in one of the views; the views take turns, and the
// turn order flips every pair so neither always goes first.
void next_load(const std::shared_ptr<Bench>& bench) {
    if (bench->loads_done == 2 * bench->loads) return round_trips(bench);
    const int pair = bench->loads_done / 2;
    const std::size_t which = static_cast<std::size_t>((bench->loads_done + pair) % 2);
    ++bench->loads_done;
    View& view = bench->views[which];
    const bool script = view.script;
    view.view.with_webview([bench, script](WebKitWebView* native) {
        ipc_bench::when_loaded(native, [bench, script, native] {
            run_function(native, embedded::page_script_bench_navigation_timing_js_text(), nullptr,
                         [bench, script](std::string text) {
                             nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
                             if (line.is_discarded()) line = {{"error", text}};
                             line["case"] = "page";
                             line["script"] = script;
                             std::cout << line.dump() << std::endl;
                             next_load(bench);
                         });
        });
        webkit_web_view_load_uri(native, bench->address.c_str());
    });
}

struct RoundCase {
    const char* name;
    const char* command;
    const char* args;
};
constexpr RoundCase kRounds[] = {
    {"app_ready", "movek_app_ready", "{}"}, {"tts_speak", "tts_speak", R"({"text":"bench"})"},
    {"app_ready", "movek_app_ready", "{}"}, {"tts_speak", "tts_speak", R"({"text":"bench"})"},
    {"app_ready", "movek_app_ready", "{}"}, {"tts_speak", "tts_speak", R"({"text":"bench"})"},
};

void round_trips(const std::shared_ptr<Bench>& bench) {
    if (bench->next_round == std::size(kRounds)) {
        bench->app->exit(0);
        return;
    }
    const RoundCase& c = kRounds[bench->next_round++];
    View& main = bench->views[0];
    main.view.with_webview([bench, c](WebKitWebView* native) {
        GVariantDict arguments;
        g_variant_dict_init(&arguments, nullptr);
        g_variant_dict_insert(&arguments, "command", "s", c.command);
        g_variant_dict_insert(&arguments, "args", "s", c.args);
        g_variant_dict_insert(&arguments, "count", "i", bench->calls);
        run_function(native, embedded::page_script_bench_round_trips_js_text(), g_variant_dict_end(&arguments),
                     [bench, c](std::string text) {
                         nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
                         if (line.is_discarded()) line = {{"error", text}};
                         line["case"] = "round";
                         line["command"] = c.name;
                         std::cout << line.dump() << std::endl;
                         round_trips(bench);
                     });
    });
}

webview::Status open_windows(webview::App& app, const std::shared_ptr<Bench>& bench) {
    app.manage<shell::UpdateSlot>();
    bench->app = &app;
    const auto url = urlkit::Url::parse(bench->address);
    if (!url) return webview::Status::failure("not an address: " + bench->address);
    bench->first_loads_left = 2;
    for (const bool script : {true, false}) {
        const std::string init =
            shell::main_window_init_script(bench->address, "en", script ? shell::page_script() : std::string_view{});
        auto window = app.window_builder(script ? "main" : "private-bench", webview::WindowUrl::external(*url))
                          .inner_size({800, 600})
                          .initialization_script(init)
                          .build();
        if (!window) return window.error();
        webview::Webview view = window->webview();
        bench->views.push_back({script, view});
        // The first load of each only warms up.
        view.with_webview([bench](WebKitWebView* native) {
            ipc_bench::when_loaded(native, [bench] {
                if (--bench->first_loads_left == 0) next_load(bench);
            });
        });
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    auto bench = std::make_shared<Bench>();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--address") == 0) bench->address = argv[i + 1];
        if (std::strcmp(argv[i], "--loads") == 0) bench->loads = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--calls") == 0) bench->calls = std::max(5, std::atoi(argv[i + 1]));
    }
    if (bench->address.empty()) {
        std::fputs("usage: movek-page-script-bench --address URL [--loads N] [--calls N]\n", stderr);
        return 2;
    }
    webview::Builder builder;
    builder.invoke_handler(shell::dispatch_page_command);
    builder.setup([bench](webview::App& app) { return open_windows(app, bench); });
    auto app = builder.build(shell::manifest::build_application_manifest(shell::manifest::EmbeddedPages::builtin()));
    if (!app) {
        std::fprintf(stderr, "movek-page-script-bench: %s\n", app.error().message.c_str());
        return 1;
    }
    app.value()->run();
}
