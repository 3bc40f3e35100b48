// The per-run invoke key that every page command must carry.
#pragma once

#include <string>

#include "webview/result.h"

namespace webview::detail {

// 16 bytes from getrandom (or /dev/urandom where the call is missing), in Z85:
// 20 characters.
Result<std::string> make_invoke_key();

}  // namespace webview::detail
