// Custom URI schemes that an application registers with the layer. Pages on
// a registered scheme count as the application's own (Local) pages.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "webview/webview.h"

namespace webview {

struct SchemeRequest {
    std::string uri;
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<Webview> webview;  // the requesting webview, when it is one of ours
};

struct SchemeResponse {
    int status = 200;
    std::string content_type;  // empty: guessed from the path's extension
    std::vector<std::uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Runs on the main thread for every request on the scheme.
using SchemeHandler = std::function<SchemeResponse(const SchemeRequest&)>;

// The MIME type for a path by its extension ("text/html; charset=utf-8" for
// ".html": the text types of our own pages are UTF-8);
// "application/octet-stream" when unknown.
std::string mime_type_for_path(std::string_view path);

}  // namespace webview
