// The main window's address and settings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "webview/window.h"

namespace shell {

inline constexpr std::string_view kMainWindowLabel = "main";
inline constexpr std::string_view kPlaceholderPage = "index.html";

// Whether `address` begins with "http" in any letter case: an accepted start
// address keeps the case it was typed in ("HTTPS://..."), and such an address
// must open the panel, not the placeholder page.
bool begins_with_http(std::string_view address);

// An address beginning with "http" opens as an external address (a parse
// failure ends the process with "invalid start address: ..."); any other
// opens the shell's own placeholder page.
webview::WindowUrl main_window_url(const std::string& address);

// Gives the main window's address; asked once, when the window and its
// webview exist and the address is about to be loaded.
using MainWindowAddress = std::function<std::string()>;

// Builds the window "main": 1280 x 800, at least 480 x 360, maximized, visible,
// with `init_script` in the main frame before every load.
webview::Result<webview::Window> build_main_window(webview::App& app, MainWindowAddress address,
                                                   const std::string& title, std::string init_script);

}  // namespace shell
