// Whether a call comes from the application's own page: the calling
// document itself (never the window's current address) is https on the
// built-in panel address's host (port, path, query and fragment are not
// compared), in the window "main".
#pragma once

#include <string_view>

#include "webview/invocation.h"

namespace shell {

bool is_trusted_caller(const webview::Caller& caller);

// The same test on a label and a page address or origin.
bool is_trusted_address(std::string_view window_label, std::string_view page_address,
                        std::string_view panel_address);

}  // namespace shell
