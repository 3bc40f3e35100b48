// Reading the body of a URI-scheme request without blocking the loop.
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <functional>
#include <string>

#include "webview/result.h"

namespace webview::detail {

inline constexpr std::size_t kMaxRequestBody = 256u << 20;

// Calls `done` on the main thread with the whole body (empty when the
// request has none), or an error when it cannot be read or is too large.
void read_request_body(WebKitURISchemeRequest* request, std::function<void(Result<std::string>)> done);

}  // namespace webview::detail
