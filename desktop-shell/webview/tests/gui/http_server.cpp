/*
 * Serves the test pages over HTTP or HTTPS from inside the test process. start_server() listens,
 * reads back the port it was given and returns the origin, and requests then reach serve() through
 * the main loop. For HTTPS a short-lived certificate is made first, and the default web context is
 * told to accept it before the origin is handed out for a page to load.
 */
#include "http_server.h"

#include <libsoup/soup.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>

#include "test_pages.h"
#include "webview/uri_scheme.h"

namespace gui_test {

namespace {

void serve(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer) {
    // `/invoke.html` becomes `invoke.html`; a null path, or one without a leading slash, becomes
    // an empty name.
    std::string name = path && path[0] == '/' ? path + 1 : "";
    auto bytes = read_page(name);
    // read_page() gives no bytes for a missing file and for an empty one, so both are answered
    // with 404.
    if (bytes.empty()) {
        soup_server_message_set_status(message, 404, nullptr);
        return;
    }
    soup_server_message_set_status(message, 200, nullptr);
    // The body has to be copied: `bytes` is gone when serve() returns, and the response is sent
    // after that.
    soup_server_message_set_response(message, webview::mime_type_for_path(name).c_str(), SOUP_MEMORY_COPY,
                                     reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

[[noreturn]] void give_up(const std::string& what, GError* error) {
    std::fprintf(stderr, "%s: %s\n", what.c_str(), error ? error->message : "failed");
    std::exit(1);
}

// A self-signed certificate for 127.0.0.1, made with the openssl tool.
GTlsCertificate* make_certificate() {
    char dir[] = "/tmp/webview-tls-XXXXXX";
    // mkdtemp() writes the real name over the X's, so `dir` must be a writable array and is the
    // folder's path from here on.
    if (!mkdtemp(dir)) give_up("mkdtemp", nullptr);
    const std::string key = std::string(dir) + "/key.pem", cert = std::string(dir) + "/cert.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) give_up("openssl req", nullptr);
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_files(cert.c_str(), key.c_str(), &error);
    if (!certificate) give_up("certificate", error);
    // The certificate object has been loaded from both files by now. They go before the folder
    // because rmdir() removes only an empty one.
    std::remove(key.c_str());
    std::remove(cert.c_str());
    rmdir(dir);
    return certificate;
}

std::string start_server(GTlsCertificate* certificate) {
    // The server is kept for the life of the test.
    SoupServer* server = certificate ? soup_server_new("tls-certificate", certificate, nullptr)
                                     : soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server, nullptr, serve, nullptr, nullptr);
    GError* error = nullptr;
    auto options = SoupServerListenOptions(SOUP_SERVER_LISTEN_IPV4_ONLY |
                                           (certificate ? SOUP_SERVER_LISTEN_HTTPS : 0));
    // Port 0 lets the system choose a free port, so test processes running side by side do not
    // collide; the chosen one is read from the server's URIs below.
    if (!soup_server_listen_local(server, 0, options, &error)) {
        std::fprintf(stderr, "cannot start the HTTP server: %s\n", error->message);
        std::exit(1);
    }
    GSList* uris = soup_server_get_uris(server);
    const int port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    return std::string(certificate ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
}

}  // namespace

std::string start_http_server() { return start_server(nullptr); }

std::string start_https_server() {
    GTlsCertificate* certificate = make_certificate();
    webkit_web_context_allow_tls_certificate_for_host(webkit_web_context_get_default(), certificate, "127.0.0.1");
    return start_server(certificate);
}

}  // namespace gui_test
