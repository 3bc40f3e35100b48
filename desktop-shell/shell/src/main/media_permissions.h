// Media in the main webview: WebRTC and media streams on, and a gate that
// lets only pages on the start address's host use the camera, the
// microphone and the location.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace shell {

// Turns WebRTC, then media streams on (nothing without a settings object).
void enable_media_streams(WebKitWebView* view);

// Connects "permission-request" to on_permission_request with a heap copy of
// `host` (freed when the handler is disconnected).
void install_permission_gate(std::optional<std::string> host, WebKitWebView* view);

// Allows a geolocation or camera/microphone request only when the page's
// host equals the captured host (byte for byte); denies everything else.
// Returns TRUE: WebKit's own handling never runs.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer captured_host);

// Whether such a request from a page at `page_uri` is allowed.
bool permission_allowed(const char* captured_host, const char* page_uri, WebKitPermissionRequest* request);

}  // namespace shell
