/*
 * Runs a measurement script inside a WebKit page and turns the latencies it returns into one JSON
 * object per case. measure() starts the script and returns at once; finished() later collects the
 * result, has figures() summarise it and hands it to the caller's callback.
 * measure_all_then_quit() chains the cases through that callback, so they run one after another.
 * Everything depends on a running GTK main loop, and state travels between callbacks in heap
 * objects passed as user data.
 */
#include "page_timing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "ipc_bench_measure_js.h"
#include "ipc_bench_page_html.h"

namespace ipc_bench {

namespace {

struct Pending {
    std::string program;
    Case c;
    std::function<void(nlohmann::json)> done;
};

// Takes the nearest rank in a sorted copy. For 20 values and 0.9, 0.9 * 19 + 0.5 is 17.6, so index
// 17, the 18th smallest, is returned. The empty case must leave first, since size() - 1 would wrap
// around.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

nlohmann::json figures(const Pending& pending, const std::string& text) {
    nlohmann::json line = {{"program", pending.program}, {"case", pending.c.name}};
    // Passing false makes bad JSON come back as a discarded value instead of an exception, so
    // WebKit's error message ends up under "error".
    const nlohmann::json result = nlohmann::json::parse(text, nullptr, false);
    if (result.is_discarded() || !result.contains("latenciesMs")) {
        line["error"] = text;
        return line;
    }
    const auto latencies = result["latenciesMs"].get<std::vector<double>>();
    const double seconds = result["seconds"].get<double>();
    line["calls"] = result["calls"];
    line["calls_per_second"] = seconds > 0 ? result["calls"].get<double>() / seconds : 0.0;
    line["median_ms"] = percentile(latencies, 0.5);
    line["p90_ms"] = percentile(latencies, 0.9);
    return line;
}

void finished(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes over the Pending allocated in measure() and frees it once the callback has returned.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::string text = error ? error->message : "";
    g_clear_error(&error);
    if (value) {
        char* string = jsc_value_to_string(value);
        text = string ? string : "";
        g_free(string);
        g_object_unref(value);
    }
    pending->done(figures(*pending, text));
}

struct LoadWait {
    gulong handler = 0;
    std::function<void()> done;
};

void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* wait = static_cast<LoadWait*>(data);
    // Disconnecting first keeps a later load from reaching the deleted LoadWait. The callback is
    // moved out so that it can run after the delete.
    g_signal_handler_disconnect(view, wait->handler);
    auto done = std::move(wait->done);
    delete wait;
    done();
}

}  // namespace

const std::vector<Case>& cases(int count) {
    // Built on the first call and kept, so the first count holds for the whole process. A count of
    // 1000 gives the large case 100 calls; a count of 100 gives it 20, the minimum.
    static const std::vector<Case> all = {
        {"inline", "movek_app_ready", count, 0},
        {"query", "plugin:app|version", count, 0},
        {"1mib", "movek_app_ready", std::max(count / 10, 20), 1 << 20},
    };
    return all;
}

void measure(WebKitWebView* view, const std::string& program, const Case& c,
             std::function<void(nlohmann::json)> done) {
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "command", "s", c.command.c_str());
    g_variant_dict_insert(&arguments, "count", "i", c.count);
    g_variant_dict_insert(&arguments, "payloadBytes", "i", c.payload_bytes);
    const std::string_view body = embedded::ipc_bench_measure_js_text();
    // The Pending holds copies of the program name and the case, so the caller's own may go before
    // the script ends.
    webkit_web_view_call_async_javascript_function(view, body.data(), static_cast<gssize>(body.size()),
                                                   g_variant_dict_end(&arguments), nullptr, "measure.js", nullptr,
                                                   finished, new Pending{program, c, std::move(done)});
}

std::string_view bench_page_html() { return embedded::ipc_bench_page_html_text(); }

void when_loaded(WebKitWebView* view, std::function<void()> done) {
    auto* wait = new LoadWait{0, std::move(done)};
    // The handler's id is known only after connecting, so it is stored in the object that the
    // handler already receives.
    wait->handler = g_signal_connect(view, "load-changed", G_CALLBACK(load_changed), wait);
}

int count_option(int argc, char** argv, int fallback) {
    // Arguments are read as name and value pairs, and a last name without a value is ignored.
    // "--count 5" and a value that is not a number both give 20.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--count") == 0) return std::max(20, std::atoi(argv[i + 1]));
    }
    return fallback;
}

WebKitWebView* floor_view(WebKitUserContentManager* content, std::string_view script) {
    // A string_view need not end in a null character, which the C call below requires.
    const std::string source(script);
    WebKitUserScript* user_script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                           WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    // The content manager can be set only while the view is being constructed, hence g_object_new.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    return view;
}

namespace {

struct AllCases {
    WebKitWebView* view;
    std::string program;
    int count;
    std::size_t next_case = 0;
};

void measure_next(const std::shared_ptr<AllCases>& run) {
    const auto& all = cases(run->count);
    if (run->next_case == all.size()) return gtk_main_quit();
    // The lambda's shared pointer keeps the run alive between callbacks. next_case has already
    // moved on when the callback starts the next case.
    measure(run->view, run->program, all[run->next_case++], [run](nlohmann::json line) {
        std::cout << line.dump() << std::endl;
        measure_next(run);
    });
}

}  // namespace

void measure_all_then_quit(WebKitWebView* view, const std::string& program, int count) {
    measure_next(std::make_shared<AllCases>(AllCases{view, program, count}));
}

}  // namespace ipc_bench
