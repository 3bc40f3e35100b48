/*
 * Turns the start address into what the main window loads, and builds that window. The address is
 * asked for and parsed inside the builder's callback, so a bad one ends the process during the
 * build, not before it.
 */
#include "main_window.h"

#include <cstdio>
#include <cstdlib>

#include "urlkit/url.h"
#include "webview/app.h"

namespace shell {

bool begins_with_http(std::string_view address) {
    constexpr std::string_view kHttp = "http";
    if (address.size() < kHttp.size()) return false;
    for (std::size_t i = 0; i < kHttp.size(); ++i) {
        // Setting bit 0x20 lowers an ASCII letter: 'H' (0x48) becomes 'h' (0x68). No other byte
        // maps onto these letters, so only the two cases match.
        if ((address[i] | 0x20) != kHttp[i]) return false;
    }
    return true;
}

webview::WindowUrl main_window_url(const std::string& address) {
    if (!begins_with_http(address)) return webview::WindowUrl::local(std::string(kPlaceholderPage));
    auto url = urlkit::Url::parse(address);
    if (!url) {
        // The address itself is not echoed: a session address carries a one-time ticket.
        std::fputs("invalid start address: the address does not parse as a URL\n", stderr);
        std::abort();
    }
    return webview::WindowUrl::external(*url);
}

webview::Result<webview::Window> build_main_window(webview::App& app, MainWindowAddress address,
                                                   const std::string& title, std::string init_script) {
    // The callback owns the function object, but whatever that object captured by reference must
    // stay alive until the callback has run.
    return app.window_builder(std::string(kMainWindowLabel),
                              [address = std::move(address)] { return main_window_url(address()); })
        .title(title)
        .inner_size({1280, 800})
        .min_inner_size({480, 360})
        .maximized(true)
        .visible(true)
        .initialization_script(std::move(init_script))
        .build();
}

}  // namespace shell
