#include "http_server.h"

#include <libsoup/soup.h>

#include <cstdio>
#include <cstdlib>

#include "test_pages.h"
#include "webview/uri_scheme.h"

namespace gui_test {

namespace {

void serve(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer) {
    std::string name = path && path[0] == '/' ? path + 1 : "";
    auto bytes = read_page(name);
    if (bytes.empty()) {
        soup_server_message_set_status(message, 404, nullptr);
        return;
    }
    soup_server_message_set_status(message, 200, nullptr);
    soup_server_message_set_response(message, webview::mime_type_for_path(name).c_str(), SOUP_MEMORY_COPY,
                                     reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::string start_http_server() {
    SoupServer* server = soup_server_new(nullptr, nullptr);  // kept for the life of the test
    soup_server_add_handler(server, nullptr, serve, nullptr, nullptr);
    GError* error = nullptr;
    if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
        std::fprintf(stderr, "cannot start the HTTP server: %s\n", error->message);
        std::exit(1);
    }
    GSList* uris = soup_server_get_uris(server);
    const int port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace gui_test
