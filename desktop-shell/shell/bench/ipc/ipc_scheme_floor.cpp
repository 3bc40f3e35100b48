// The scheme floor of the page-command benchmark: the smallest GTK +
// WebKitGTK program whose page fetches from a custom URI scheme that native
// code answers at once. The page (itself served from a second custom scheme,
// as the shell's own pages are) POSTs the JSON arguments with two custom
// headers, so the cross-origin preflight is made and cached as for the
// shell's IPC scheme. A call that carries a "data" argument has its body
// read first (on a worker thread: the body stream blocks). No key, no access
// check, no JSON reading.
//   movek-ipc-scheme-floor [--count N]   -> one JSON line per case
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <string>

#include "ipc_bench_scheme_floor_page_js.h"
#include "page_timing.h"

namespace {

void answer(WebKitURISchemeRequest* request, guint status, const char* type, std::string_view body) {
    GInputStream* stream = g_memory_input_stream_new_from_data(g_memdup2(body.data(), body.size()),
                                                               static_cast<gssize>(body.size()), g_free);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    webkit_uri_scheme_response_set_status(response, status, nullptr);
    webkit_uri_scheme_response_set_content_type(response, type);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(headers, "Content-Type", type);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Access-Control-Allow-Methods", "POST, OPTIONS");
    soup_message_headers_append(headers, "Access-Control-Allow-Headers",
                                "Content-Type, Floor-Key, Floor-Command, Floor-Read-Body");
    soup_message_headers_append(headers, "Access-Control-Max-Age", "600");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

void read_body(GTask* task, gpointer, gpointer request, GCancellable*) {
    GInputStream* stream = webkit_uri_scheme_request_get_http_body(WEBKIT_URI_SCHEME_REQUEST(request));
    std::string body;
    if (stream) {
        char buffer[64 * 1024];
        gssize got;
        while ((got = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr)) > 0) {
            body.append(buffer, static_cast<std::size_t>(got));
        }
        g_object_unref(stream);
    }
    g_task_return_int(task, static_cast<gssize>(body.size()));
}

void body_read(GObject*, GAsyncResult* result, gpointer request) {
    g_task_propagate_int(G_TASK(result), nullptr);
    answer(WEBKIT_URI_SCHEME_REQUEST(request), 200, "application/json", "null");
}

void on_ipc(WebKitURISchemeRequest* request, gpointer) {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    if (method && std::strcmp(method, "OPTIONS") == 0) {
        answer(request, 204, "text/plain", "");
        return;
    }
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    if (!headers || !soup_message_headers_get_one(headers, "Floor-Read-Body")) {
        answer(request, 200, "application/json", "null");
        return;
    }
    GTask* task = g_task_new(nullptr, nullptr, body_read, request);
    g_task_set_task_data(task, g_object_ref(request), g_object_unref);
    g_task_run_in_thread(task, read_body);
    g_object_unref(task);
}

void on_page(WebKitURISchemeRequest* request, gpointer) {
    const std::string_view page = ipc_bench::bench_page_html();
    GInputStream* stream = g_memory_input_stream_new_from_data(page.data(), static_cast<gssize>(page.size()), nullptr);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(page.size()), "text/html");
    g_object_unref(stream);
}

void register_scheme(WebKitWebContext* context, const char* scheme, WebKitURISchemeRequestCallback callback) {
    webkit_web_context_register_uri_scheme(context, scheme, callback, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    WebKitWebContext* context = webkit_web_context_get_default();
    register_scheme(context, "floor-ipc", on_ipc);
    register_scheme(context, "floor-page", on_page);

    WebKitWebView* view =
        ipc_bench::floor_view(webkit_user_content_manager_new(), embedded::ipc_bench_scheme_floor_page_js_text());
    const int count = ipc_bench::count_option(argc, argv, 1000);
    ipc_bench::when_loaded(view, [view, count] { ipc_bench::measure_all_then_quit(view, "scheme-floor", count); });
    webkit_web_view_load_uri(view, "floor-page://localhost/index.html");
    gtk_main();
    return 0;
}
