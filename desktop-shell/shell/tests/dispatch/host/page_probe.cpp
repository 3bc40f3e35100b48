#include "page_probe.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "test_host_invoke_calls_js.h"

namespace test_host {

namespace {

using Done = std::function<void(std::string)>;

void probe_finished(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Done> done(static_cast<Done*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!value) {
        std::string message = error ? error->message : "the probe failed";
        g_clear_error(&error);
        (*done)(nlohmann::json{{"probeError", message}}.dump());
        return;
    }
    char* text = jsc_value_to_string(value);
    (*done)(text ? text : "");
    g_free(text);
    g_object_unref(value);
}

// One load's handlers; disconnected when the load is over.
struct LoadWatch {
    WebKitWebView* view;
    gulong changed = 0, failed = 0;
    Done done;
    bool failed_already = false;

    void finish(std::string failure) {
        g_signal_handler_disconnect(view, changed);
        g_signal_handler_disconnect(view, failed);
        Done callback = std::move(done);
        delete this;
        callback(std::move(failure));
    }
};

void load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* watch = static_cast<LoadWatch*>(data);
    if (event == WEBKIT_LOAD_FINISHED) watch->finish(watch->failed_already ? "the page did not load" : "");
}

gboolean load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* watch = static_cast<LoadWatch*>(data);
    std::fprintf(stderr, "test host: %s did not load: %s\n", uri, error ? error->message : "");
    watch->failed_already = true;  // WEBKIT_LOAD_FINISHED follows
    return FALSE;
}

}  // namespace

void run_probe(WebKitWebView* view, const std::string& plan, std::function<void(std::string result)> done) {
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "plan", "s", plan.c_str());
    const std::string_view body = embedded::test_host_invoke_calls_js_text();
    webkit_web_view_call_async_javascript_function(view, body.data(), static_cast<gssize>(body.size()),
                                                   g_variant_dict_end(&arguments), nullptr, "invoke_calls.js",
                                                   nullptr, probe_finished, new Done(std::move(done)));
}

void on_next_load(WebKitWebView* view, std::function<void(std::string failure)> done) {
    auto* watch = new LoadWatch{view, 0, 0, std::move(done)};
    watch->changed = g_signal_connect(view, "load-changed", G_CALLBACK(load_changed), watch);
    watch->failed = g_signal_connect(view, "load-failed", G_CALLBACK(load_failed), watch);
}

}  // namespace test_host
