/*
 * Turns a custom-scheme request into a PageMessage and its answer into an HTTP-like response.
 * Preflights, wrong methods and unknown webviews are answered at once. Otherwise the headers fill
 * the message, the call is claimed, the body is read, and handle_page_message takes over. The
 * answer comes back through SchemeRequestSink, which moves to the main thread when needed.
 */
#include "ipc_scheme.h"

#include "call_claim.h"

#include <memory>
#include <string>

#include "app_core.h"
#include "commands/json_text.h"
#include "gobject_ptr.h"
#include "page_scripts.h"
#include "request_body.h"
#include "scheme_response.h"
#include "webview/main_thread.h"
#include "webview/page_message.h"
#include "window_core.h"

namespace webview::detail {

namespace {

// These names must also stand in the Access-Control-Allow-Headers text below, or a cross-origin
// preflight does not permit the page to send them.
constexpr std::string_view kKeyHeader = "Desktop-Invoke-Key";
constexpr std::string_view kCommandHeader = "Desktop-Invoke-Command";
constexpr std::string_view kIdHeader = "Desktop-Invoke-Id";
constexpr std::string_view kDocumentHeader = "Desktop-Invoke-Document";
constexpr std::string_view kJsonType = "application/json";
constexpr std::string_view kBytesType = "application/octet-stream";

HeaderList cors_headers(const std::string& origin) {
    // The answer depends on the caller's origin, hence the Vary header. Without an Origin header
    // the wildcard is sent.
    return {{"Access-Control-Allow-Origin", origin.empty() ? "*" : origin},
            {"Access-Control-Allow-Methods", "POST, OPTIONS"},
            {"Access-Control-Allow-Headers",
             "Content-Type, Desktop-Invoke-Key, Desktop-Invoke-Command, Desktop-Invoke-Id, Desktop-Invoke-Document"},
            {"Access-Control-Expose-Headers", "Content-Type"},
            {"Access-Control-Max-Age", "600"},
            {"Vary", "Origin"}};
}

// Answers an IPC request once, on the main thread.
class SchemeRequestSink final : public ResponseSink {
public:
    SchemeRequestSink(WebKitURISchemeRequest* request, std::string origin)
        : request_(GObjectPtr<WebKitURISchemeRequest>::ref(request)), origin_(std::move(origin)) {}

    ~SchemeRequestSink() override {
        // Dropped unanswered (a wrong key): release the request on the main thread.
        if (request_ && !is_main_thread()) {
            // The task does nothing but hold the request. The shared_ptr makes the lambda
            // copyable, which std::function requires.
            auto request = std::make_shared<GObjectPtr<WebKitURISchemeRequest>>(std::move(request_));
            post_to_main([request] {});
        }
    }

    // Moves the request out of the sink, so a sink can answer only one time.
    void send(InvokeResponse response) override {
        auto request = std::make_shared<GObjectPtr<WebKitURISchemeRequest>>(std::move(request_));
        // Origin and response are captured by value because the sink may be gone when a posted
        // answer runs.
        auto answer = [request, origin = origin_, response = std::move(response)] {
            finish(request->get(), origin, response);
        };
        if (is_main_thread()) {
            answer();
        } else {
            post_to_main(std::move(answer));
        }
    }

private:
    // The status tells the page success from failure, and the content type tells it JSON from raw
    // bytes. An error travels as JSON with status 400.
    static void finish(WebKitURISchemeRequest* request, const std::string& origin, const InvokeResponse& response) {
        const HeaderList headers = cors_headers(origin);
        switch (response.kind) {
            case InvokeResponse::Kind::Json:
                finish_scheme_request(request, 200, kJsonType, to_json_text(response.value), headers);
                break;
            case InvokeResponse::Kind::Bytes: {
                // The view borrows the response's bytes, which stay alive until this call returns.
                std::string_view body(reinterpret_cast<const char*>(response.bytes.data()), response.bytes.size());
                finish_scheme_request(request, 200, kBytesType, body, headers);
                break;
            }
            case InvokeResponse::Kind::Error:
                finish_scheme_request(request, 400, kJsonType, to_json_text(response.error), headers);
                break;
        }
    }

    GObjectPtr<WebKitURISchemeRequest> request_;
    std::string origin_;
};

// Undoes percent-encoding: "plugin%3Afs%7Cread" becomes "plugin:fs|read". Text with a malformed
// escape makes GLib return null and is then used as it came.
std::string decode_component(const std::string& text) {
    char* decoded = g_uri_unescape_string(text.c_str(), nullptr);
    if (!decoded) return text;
    std::string result(decoded);
    g_free(decoded);
    return result;
}

// A failed read or bad JSON stays an error in the message's args, so that handle_page_message can
// reject the call with it.
Result<InvokeBody> decode_body(Result<std::string> body, bool bytes) {
    if (!body) return body.error();
    std::string& text = body.value();
    // Tested before the empty case: an empty byte body stays an empty byte vector, while an empty
    // JSON body means a call without arguments and becomes {}.
    if (bytes) return InvokeBody(std::vector<std::uint8_t>(text.begin(), text.end()));
    if (text.empty()) return InvokeBody(nlohmann::json::object());
    Result<nlohmann::json> value = read_json_text(text);
    if (!value) return value.error();
    return InvokeBody(std::move(value).value());
}

}  // namespace

void on_ipc_request(WebKitURISchemeRequest* request, gpointer data) {
    AppCore& core = *static_cast<AppCore*>(data);
    const char* method_text = webkit_uri_scheme_request_get_http_method(request);
    const std::string method = method_text ? method_text : "GET";
    const HeaderList headers = request_headers(request);
    const std::string* origin_header = find_header(headers, "Origin");
    const std::string origin = origin_header ? *origin_header : "";
    // A preflight comes before the real request and carries no key or command, so it must be
    // answered before those are looked at.
    if (method == "OPTIONS") {
        finish_scheme_request(request, 204, "text/plain", "", cors_headers(origin));
        return;
    }
    if (method != "POST") {
        finish_scheme_request(request, 405, kJsonType, to_json_text("page commands are POST requests"),
                              cors_headers(origin));
        return;
    }
    std::shared_ptr<WindowCore> window = core.find_window_by_view(webkit_uri_scheme_request_get_web_view(request));
    if (!window) {
        finish_scheme_request(request, 400, kJsonType, to_json_text("unknown webview"), cors_headers(origin));
        return;
    }
    // These pointers lead into the local `headers`, so the values are copied into the message
    // before the body is read.
    const std::string* key = find_header(headers, kKeyHeader);
    const std::string* command = find_header(headers, kCommandHeader);
    const std::string* type = find_header(headers, "Content-Type");
    // A prefix test, so a type with parameters after it also counts as bytes.
    const bool bytes = type && type->starts_with(kBytesType);
    const std::string* id = find_header(headers, kIdHeader);
    const std::string* document = find_header(headers, kDocumentHeader);
    // The caller is the document that made the request, as its Origin
    // header says (a sub-frame's own origin, say); never the window's address.
    PageMessage message{command ? decode_component(*command) : std::string(),
                        InvokeBody{},
                        key ? *key : std::string(),
                        origin.empty() ? std::string(kOpaqueOrigin) : origin,
                        document ? *document : std::string(),
                        id ? *id : std::string(),
                        Window(window),
                        Webview(window),
                        std::make_shared<SchemeRequestSink>(request, origin)};
    // Runs before the body is read: `args` is still an empty InvokeBody here, and a refused call
    // costs no body read.
    if (!claim_call(*window, message)) return;
    // The message must outlive this function until the body has arrived, and a shared_ptr keeps
    // the callback copyable.
    auto pending = std::make_shared<PageMessage>(std::move(message));
    read_request_body(request, [&core, pending, bytes](Result<std::string> body) {
        pending->args = decode_body(std::move(body), bytes);
        // The message is moved out, so this callback can do its work only once.
        handle_page_message(*core.app, std::move(*pending));
    });
}

}  // namespace webview::detail
