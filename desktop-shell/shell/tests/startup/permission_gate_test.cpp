// The media-permission gate in real windows: a page on the captured host
// may use the location, a page on another host may not, and notifications
// are refused everywhere.
#include <libsoup/soup.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "media_permissions.h"
#include "urlkit/url.h"
#include "webview/builder.h"

namespace {

using namespace std::chrono_literals;

// Answers with the file of that path from the test's page folder. A file that cannot be opened
// reads as an empty body and becomes a 404. The body is a local variable, hence SOUP_MEMORY_COPY:
// the response needs bytes that outlive this call.
void serve(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer) {
    std::ifstream in(std::string(GATE_TEST_PAGES_DIR) + path, std::ios::binary);
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    soup_server_message_set_status(message, body.empty() ? 404 : 200, nullptr);
    if (!body.empty()) {
        const char* type = std::string_view(path).ends_with(".js") ? "text/javascript" : "text/html";
        soup_server_message_set_response(message, type, SOUP_MEMORY_COPY, body.data(), body.size());
    }
}

int start_server() {
    SoupServer* server = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server, nullptr, serve, nullptr, nullptr);
    // Port 0 lets the system choose a free port, which is then read back from the server's own
    // address list. The server is not released here, so it goes on listening after the function
    // returns.
    if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr)) std::exit(1);
    GSList* uris = soup_server_get_uris(server);
    int port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    return port;
}

// Shared between the window callbacks, which write them, and the waiting thread in main, which
// reads them.
std::atomic<int> finished{0};
std::atomic<bool> failed{false};

void check(const std::string& label, const std::string& title) {
    auto result = nlohmann::json::parse(title, nullptr, false);
    // A title that is no complete JSON object is ignored and not counted as a report; parsing with
    // exceptions off gives a discarded value instead of throwing.
    if (result.is_discarded() || !result.is_object()) return;
    const bool own_host = label == "own";
    const std::string expected_location = own_host ? "allowed-unavailable" : "denied";
    bool ok = result["notification"] == "denied";
    // On the captured host two reports count as permission given; the other host must see a plain
    // denial.
    ok = ok && (result["location"] == expected_location || (own_host && result["location"] == "granted"));
    std::fprintf(stderr, "%s: %s %s\n", label.c_str(), title.c_str(), ok ? "as expected" : "UNEXPECTED");
    // Set before the counter goes up, so the waiting thread cannot see the second report and miss
    // its failure.
    if (!ok) failed = true;
    ++finished;
}

// The page reports through its title, which needs no further channel into the window. Titles that
// do not start with a brace, such as an ordinary page name, are skipped.
void on_title(WebKitWebView* view, GParamSpec*, gpointer label) {
    const char* title = webkit_web_view_get_title(view);
    if (title && title[0] == '{') check(static_cast<const char*>(label), title);
}

// Opens a window on `address` with the gate for 127.0.0.1.
webview::Status open_gated(webview::App& app, const std::string& label, const std::string& address) {
    auto window = app.window_builder(label, webview::WindowUrl::external(*urlkit::Url::parse(address))).build();
    if (!window) return window.error();
    return window->webview().with_webview([label](WebKitWebView* view) {
        shell::enable_media_streams(view);
        shell::install_permission_gate(std::string("127.0.0.1"), view);
        // The connection owns this copy of the label and frees it when the handler goes away, so
        // the text lasts as long as on_title can be called.
        g_signal_connect_data(view, "notify::title", G_CALLBACK(on_title), g_strdup(label.c_str()),
                              [](gpointer data, GClosure*) { g_free(data); }, GConnectFlags(0));
    });
}

}  // namespace

int main() {
    webview::Builder builder;
    builder.setup([](webview::App& app) -> webview::Status {
        // Both windows load the same page from the same server and differ just in the host name,
        // so different answers come from the name the gate compares.
        const std::string port = std::to_string(start_server());
        if (auto s = open_gated(app, "own", "http://127.0.0.1:" + port + "/gate.html"); !s) return s;
        return open_gated(app, "foreign", "http://localhost:" + port + "/gate.html");
    });
    auto app = builder.build(webview::ApplicationManifest{});
    if (!app) return 2;
    // run() keeps the main thread busy with the windows, so the waiting happens on a thread of its
    // own, with its own copy of the app handle.
    std::thread([app = app.value()] {
        // At most 600 waits of 100 ms, about a minute, before missing reports count as a failure.
        for (int i = 0; i < 600 && finished < 2; ++i) std::this_thread::sleep_for(100ms);
        if (finished < 2) std::fprintf(stderr, "the pages did not report\n");
        app->exit(finished == 2 && !failed ? 0 : 1);
    }).detach();
    app.value()->run();
}
