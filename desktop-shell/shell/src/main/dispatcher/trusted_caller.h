// Whether a page is the application's own: in the window "main", on https,
// on the built-in panel address's host (port, path, query and fragment are
// not compared).
#pragma once

#include <string_view>

#include "webview/window.h"

namespace shell {

bool is_trusted_caller(const webview::Window& window);

// The same test on a label and a page address.
bool is_trusted_address(std::string_view window_label, std::string_view page_address,
                        std::string_view panel_address);

}  // namespace shell
