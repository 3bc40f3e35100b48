#include "main_window.h"

#include <cstdio>
#include <cstdlib>

#include "urlkit/url.h"
#include "webview/app.h"

namespace shell {

webview::WindowUrl main_window_url(const std::string& address) {
    if (!address.starts_with("http")) return webview::WindowUrl::local(std::string(kPlaceholderPage));
    auto url = urlkit::Url::parse(address);
    if (!url) {
        std::fprintf(stderr, "invalid start address: %s does not parse as a URL\n", address.c_str());
        std::abort();
    }
    return webview::WindowUrl::external(*url);
}

webview::Result<webview::Window> build_main_window(webview::App& app, const std::string& address,
                                                   const std::string& title, std::string init_script) {
    return app.window_builder(std::string(kMainWindowLabel), main_window_url(address))
        .title(title)
        .inner_size({1280, 800})
        .min_inner_size({480, 360})
        .maximized(true)
        .visible(true)
        .initialization_script(std::move(init_script))
        .build();
}

}  // namespace shell
