/*
 * Checks the requested address against the panel's host, then turns the optional label, title and
 * size into usable values. The window look-up and build follow in one main-thread task, whose
 * status decides between a null answer and a rejection with the error's text. Each refusal returns
 * before any window is touched, and the responder is used up on whichever path answers.
 */
#include "open_window.h"

#include <string>

#include "further_window_script.h"
#include "movek/build_config.h"
#include "open_window_label.h"
#include "page_script.h"
#include "panel_address.h"
#include "urlkit/url.h"
#include "webview/main_thread.h"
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
    // Hostnames are compared whole, so a subdomain of the panel's host is refused as well.
    if (address->scheme() != "https" || !address->has_host() || address->hostname() != panel->hostname()) {
        return std::move(call.responder).reject("movek_open_window: foreign host refused");
    }

    const std::string label = open_window_label(args.string("label"));
    const std::string* given_title = args.string("title");
    const std::string title = given_title ? *given_title : std::string(kFallbackWindowTitle);
    // A width of 200 becomes 480 and a missing height becomes 800; only a newly built window uses
    // them.
    const webview::LogicalSize size = open_window_size(args.f64("width"), args.f64("height"));
    // The script gets the panel's own address, not the one the page asked to open.
    const std::string init_script = further_window_init_script(panel->href(), page_script());

    // The look-up and the build are one task of the main loop, so calls for
    // the same new label at the same moment make one window and raise it.
    const webview::Status outcome = webview::call_on_main([&]() -> webview::Status {
        if (std::optional<webview::Window> existing = app.get_window(label)) {
            (void)existing->show();
            (void)existing->focus();
            // Raising counts as success even when show or focus fails.
            return {};
        }
        auto built = app.window_builder(label, webview::WindowUrl::external(*address))
                         .title(title)
                         .inner_size(size)
                         .focused(true)
                         .initialization_script(init_script)
                         .build();
        if (!built) return built.error();
        (void)built->focus();
        return {};
    });
    if (!outcome) return std::move(call.responder).reject(outcome.error().display_text());
    std::move(call.responder).resolve(nullptr);
}

}  // namespace shell
