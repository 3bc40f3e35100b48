// The floor of the page-command benchmark: the smallest GTK + WebKitGTK
// program with a page-to-native round trip. The page posts a script message
// {id, command, args}; native code reads the id, reads a string argument
// "data" as UTF-8 text (as any real command must), and answers by running
// window.__floorAnswer(id, ...) in the page. No key, no access check.
//   movek-ipc-floor [--count N]   -> one JSON line per case
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "ipc_bench_floor_page_js.h"
#include "page_timing.h"

namespace {

struct Floor {
    WebKitWebView* view = nullptr;
    std::size_t next_case = 0;
    int count = 1000;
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

void measure_next(Floor* floor) {
    const auto& cases = ipc_bench::cases(floor->count);
    if (floor->next_case == cases.size()) {
        gtk_main_quit();
        return;
    }
    ipc_bench::measure(floor->view, "floor", cases[floor->next_case++], [floor](nlohmann::json line) {
        std::cout << line.dump() << std::endl;
        measure_next(floor);
    });
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    auto floor = std::make_unique<Floor>();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--count") == 0) floor->count = std::max(20, std::atoi(argv[i + 1]));
    }
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    const std::string_view script = embedded::ipc_bench_floor_page_js_text();
    WebKitUserScript* user_script =
        webkit_user_script_new(std::string(script).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);
    g_signal_connect(content, "script-message-received::floor", G_CALLBACK(on_message), floor.get());
    webkit_user_content_manager_register_script_message_handler(content, "floor");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    floor->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(floor->view));
    gtk_widget_show_all(window);
    ipc_bench::when_loaded(floor->view, [&floor] { measure_next(floor.get()); });
    const std::string page(ipc_bench::bench_page_html());
    webkit_web_view_load_html(floor->view, page.c_str(), "https://floor.invalid/");
    gtk_main();
    return 0;
}
