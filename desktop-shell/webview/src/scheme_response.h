// Answering a request on one of the layer's URI schemes.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace webview::detail {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Finishes `request` with an HTTP-like response (main thread).
void finish_scheme_request(WebKitURISchemeRequest* request, int status, std::string_view content_type,
                           std::string_view body, const HeaderList& headers = {});

// The request's headers as a list (empty when it has none).
HeaderList request_headers(WebKitURISchemeRequest* request);

// The value of a header, compared without case; nullptr when absent.
const std::string* find_header(const HeaderList& headers, std::string_view name);

}  // namespace webview::detail
