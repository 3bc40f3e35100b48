// The floor of the page-command benchmark: the smallest GTK + WebKitGTK
// program with a page-to-native round trip. The page posts a script message
// {id, command, args}; native code reads the id, reads a string argument
// "data" as UTF-8 text (as any real command must), and answers by running
// window.__floorAnswer(id, ...) in the page. No key, no access check.
//   movek-ipc-floor [--count N]   -> one JSON line per case
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "ipc_bench_floor_page_js.h"
#include "page_timing.h"

namespace {

struct Floor {
    WebKitWebView* view = nullptr;
};

void on_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer data) {
    auto* floor = static_cast<Floor*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(message);
    JSCValue* id = jsc_value_object_get_property(value, "id");
    JSCValue* args = jsc_value_object_get_property(value, "args");
    if (jsc_value_is_object(args)) {
        JSCValue* data = jsc_value_object_get_property(args, "data");
        if (jsc_value_is_string(data)) g_free(jsc_value_to_string(data));
        g_object_unref(data);
    }
    g_object_unref(args);
    const std::string answer = "window.__floorAnswer(" + std::to_string(jsc_value_to_int32(id)) + ", null)";
    g_object_unref(id);
    webkit_web_view_evaluate_javascript(floor->view, answer.c_str(), static_cast<gssize>(answer.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    Floor floor;
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-received::floor", G_CALLBACK(on_message), &floor);
    webkit_user_content_manager_register_script_message_handler(content, "floor");
    floor.view = ipc_bench::floor_view(content, embedded::ipc_bench_floor_page_js_text());
    const int count = ipc_bench::count_option(argc, argv, 1000);
    ipc_bench::when_loaded(floor.view, [&floor, count] { ipc_bench::measure_all_then_quit(floor.view, "floor", count); });
    const std::string page(ipc_bench::bench_page_html());
    webkit_web_view_load_html(floor.view, page.c_str(), "https://floor.invalid/");
    gtk_main();
    return 0;
}
