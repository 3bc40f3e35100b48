/*
 * Translates between the layer's plain header lists and byte views and the WebKit and libsoup
 * objects of a scheme request. Answering builds a complete in-memory response and hands it over in
 * one call, while the header helpers copy a request's headers out and search them.
 */
#include "scheme_response.h"

#include <libsoup/soup.h>
#include <strings.h>

namespace webview::detail {

void finish_scheme_request(WebKitURISchemeRequest* request, int status, std::string_view content_type,
                           std::string_view body, const HeaderList& headers) {
    // g_bytes_new() copies the body, so the caller's view may end when this returns even though
    // WebKit reads the stream later.
    GBytes* bytes = g_bytes_new(body.data(), body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(status),
                                          soup_status_get_phrase(static_cast<guint>(status)));
    // A string_view need not end in NUL, which the C calls below require.
    const std::string type(content_type);
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    SoupMessageHeaders* soup_headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(soup_headers, "Content-Type", type.c_str());
    // Appending keeps repeated names as separate entries, where replacing would leave just the
    // last value.
    for (const auto& [name, value] : headers) soup_message_headers_append(soup_headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, soup_headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

HeaderList request_headers(WebKitURISchemeRequest* request) {
    HeaderList list;
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    if (!headers) return list;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) list.emplace_back(name, value);
    return list;
}

const std::string* find_header(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        // Equal lengths are required first, so "Content" does not match "Content-Type"; the first
        // matching entry wins.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
    }
    return nullptr;
}

}  // namespace webview::detail
