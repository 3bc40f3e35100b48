#include "open_window.h"

#include <string>

#include "further_window_script.h"
#include "movek/build_config.h"
#include "open_window_label.h"
#include "page_script.h"
#include "panel_address.h"
#include "urlkit/url.h"
#include "window_sizes.h"

namespace shell {

namespace {

constexpr std::string_view kFallbackWindowTitle = movek::config::kFallbackTitleFa;

}  // namespace

void open_window(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args) {
    const auto panel = urlkit::Url::parse(PANEL_ADDRESS);
    if (!panel || !panel->has_host()) return std::move(call.responder).reject("movek_open_window: no panel address");
    const auto address = urlkit::Url::parse(*args.string("url"));
    if (!address) return std::move(call.responder).reject("movek_open_window: bad address");
    if (address->scheme() != "https" || !address->has_host() || address->hostname() != panel->hostname()) {
        return std::move(call.responder).reject("movek_open_window: foreign host refused");
    }

    const std::string label = open_window_label(args.string("label"));
    if (std::optional<webview::Window> existing = app.get_window(label)) {
        (void)existing->show();
        (void)existing->focus();
        return std::move(call.responder).resolve(nullptr);
    }

    const std::string* title = args.string("title");
    auto built = app.window_builder(label, webview::WindowUrl::external(*address))
                     .title(title ? *title : std::string(kFallbackWindowTitle))
                     .inner_size(open_window_size(args.f64("width"), args.f64("height")))
                     .focused(true)
                     .initialization_script(further_window_init_script(panel->href(), page_script()))
                     .build();
    if (!built) return std::move(call.responder).reject(built.error().display_text());
    (void)built->focus();
    std::move(call.responder).resolve(nullptr);
}

}  // namespace shell
