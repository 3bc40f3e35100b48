/*
 * Switches on the media settings of a web view and answers its permission requests. The handler
 * passes the view's current URI and the host captured at connection time to one yes/no test, then
 * allows or denies the request.
 */
#include "media_permissions.h"

#include "urlkit/url.h"

namespace shell {

namespace {

// Camera or microphone; screen capture is not part of it.
bool is_camera_or_microphone(WebKitPermissionRequest* request) {
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return false;
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    // Display capture arrives as the same request type as camera and microphone, so it has to be
    // ruled out before the device tests.
    if (webkit_user_media_permission_is_for_display_device(media)) return false;
    return webkit_user_media_permission_is_for_audio_device(media) ||
           webkit_user_media_permission_is_for_video_device(media);
}

}  // namespace

void enable_media_streams(WebKitWebView* view) {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    if (!settings) return;
    webkit_settings_set_enable_webrtc(settings, TRUE);
    webkit_settings_set_enable_media_stream(settings, TRUE);
}

bool permission_allowed(const char* captured_host, const char* page_uri, WebKitPermissionRequest* request) {
    // A missing captured host denies everything, as does a view that has no URI yet.
    if (!captured_host || !page_uri) return false;
    auto page = urlkit::Url::parse(page_uri);
    // The match is exact: a subdomain of the captured host is denied too.
    if (!page || !page->has_host() || page->hostname() != captured_host) return false;
    return WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request) || is_camera_or_microphone(request);
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer captured_host) {
    if (permission_allowed(static_cast<const char*>(captured_host), webkit_web_view_get_uri(view), request)) {
        webkit_permission_request_allow(request);
    } else {
        webkit_permission_request_deny(request);
    }
    return TRUE;
}

void install_permission_gate(std::optional<std::string> host, WebKitWebView* view) {
    // Without a host the handler is still connected, with null data, so requests are denied and
    // not left to WebKit. The destroy callback can free either case, since g_free accepts null.
    gchar* copy = host ? g_strdup(host->c_str()) : nullptr;
    g_signal_connect_data(view, "permission-request", G_CALLBACK(on_permission_request), copy,
                          [](gpointer data, GClosure*) { g_free(data); }, GConnectFlags(0));
}

}  // namespace shell
