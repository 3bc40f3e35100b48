// Registering the layer's URI schemes with WebKit: the private IPC scheme,
// the local-page scheme of the application's own pages, and the
// application's custom schemes.
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "app_core.h"
#include "ipc_scheme.h"
#include "page_scripts.h"
#include "scheme_response.h"
#include "urlkit/url.h"
#include "window_core.h"

namespace webview::detail {

namespace {

// The user data of one registered scheme. It is heap-allocated in register_schemes() and deleted
// by free_custom_scheme() when WebKit drops the registration; `app` is borrowed and must outlive
// it.
struct CustomScheme {
    AppCore* app;
    SchemeHandler handler;
};

// An empty content type is filled in from the path's name. The body is passed on as a view, which
// is enough because finish_scheme_request() copies it.
void answer(WebKitURISchemeRequest* request, const SchemeResponse& response, std::string_view path) {
    std::string type = response.content_type.empty() ? mime_type_for_path(path) : response.content_type;
    std::string_view body(reinterpret_cast<const char*>(response.body.data()), response.body.size());
    finish_scheme_request(request, response.status, type, body, response.headers);
}

// Copies the request into plain values for a handler. Null strings from WebKit become "", and a
// missing method becomes "GET", since building a std::string from null is undefined.
SchemeRequest describe(AppCore& app, WebKitURISchemeRequest* request) {
    SchemeRequest described;
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    described.uri = uri ? uri : "";
    described.path = path ? path : "";
    described.method = method ? method : "GET";
    described.headers = request_headers(request);
    // `webview` keeps its default when the requesting view belongs to no known window.
    if (auto window = app.find_window_by_view(webkit_uri_scheme_request_get_web_view(request))) {
        described.webview = Webview(window);
    }
    return described;
}

// The handler answers by its return value, so the request is finished before this callback
// returns, and a slow handler holds up the main loop.
void on_custom_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* scheme = static_cast<CustomScheme*>(data);
    SchemeRequest described = describe(*scheme->app, request);
    answer(request, scheme->handler(described), described.path);
}

void free_custom_scheme(gpointer data) { delete static_cast<CustomScheme*>(data); }

// The application's own pages, from the manifest's page provider.
SchemeResponse serve_local_page(AppCore& app, const SchemeRequest& request) {
    SchemeResponse response;
    auto url = urlkit::Url::parse(request.uri);
    if (!url || url->hostname() != kLocalHost || !app.manifest.pages) {
        response.status = 404;
        return response;
    }
    // Both "" and "/" become "/index.html"; a deeper path such as "/docs/" is looked up as it
    // stands. The adjusted path also decides the MIME type and the hashes below.
    std::string path = request.path.empty() || request.path == "/" ? "/index.html" : request.path;
    auto page = app.manifest.pages->get(path);
    if (!page) {
        response.status = 404;
        response.content_type = "text/plain";
        return response;
    }
    response.body = std::move(*page);
    response.content_type = mime_type_for_path(path);
    const ShellSettings& settings = app.manifest.settings;
    if (settings.content_security_policy) {
        std::string policy = *settings.content_security_policy;
        // Each hash is quoted and added at the very end, so it joins the policy's last directive:
        // "script-src 'self'" becomes "script-src 'self' 'HASH'".
        for (const std::string& hash : app.manifest.pages->hashes(path)) policy += " '" + hash + "'";
        response.headers.emplace_back("Content-Security-Policy", policy);
    }
    if (settings.response_headers) {
        // These are added after the policy and do not replace an entry of the same name.
        for (const auto& [name, value] : *settings.response_headers) response.headers.emplace_back(name, value);
    }
    return response;
}

// Marking the scheme secure keeps its pages from being treated as insecure content, and marking it
// CORS-enabled lets pages of other origins send it CORS requests.
void register_scheme(WebKitWebContext* context, const std::string& scheme, WebKitURISchemeRequestCallback callback,
                     gpointer data, GDestroyNotify destroy) {
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), callback, data, destroy);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace

void register_schemes(AppCore& core, std::vector<std::pair<std::string, SchemeHandler>> schemes) {
    WebKitWebContext* context = webkit_web_context_get_default();
    // No destroy function here, because the data is the core itself, which the registration does
    // not own.
    register_scheme(context, std::string(kIpcScheme), on_ipc_request, &core, nullptr);
    core.local_origins.custom_schemes.emplace_back(kIpcScheme);

    AppCore* app = &core;
    // The local pages go in as an ordinary handler at the front of the list, so they share the
    // request path of the custom schemes and are registered before them.
    schemes.insert(schemes.begin(), {std::string(kLocalScheme), [app](const SchemeRequest& request) {
                                         return serve_local_page(*app, request);
                                     }});
    for (auto& [name, handler] : schemes) {
        // Only the handler is moved out; `name` is still needed for the origin list below.
        register_scheme(context, name, on_custom_request, new CustomScheme{&core, std::move(handler)},
                        free_custom_scheme);
        core.local_origins.custom_schemes.push_back(name);
    }
}

}  // namespace webview::detail
