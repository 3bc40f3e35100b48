/*
 * Turns a page's op word into window calls on the window the command came from. The word is looked
 * up in a table first, so an unknown one is rejected before the window is touched. The chosen
 * operation then returns one status, which becomes either a null answer or a rejection with the
 * error's text.
 */
#include "window_ctl.h"

#include <array>
#include <utility>

#include "window_sizes.h"

namespace shell {

namespace {

constexpr std::array<std::pair<std::string_view, WindowOp>, 7> kOps{{
    {"size", WindowOp::Size},
    {"close", WindowOp::Close},
    {"front", WindowOp::Front},
    {"framed", WindowOp::Framed},
    {"frameless", WindowOp::Frameless},
    {"maximize", WindowOp::Maximize},
    {"fullscreen", WindowOp::Fullscreen},
}};

webview::Status run_op(webview::Window& window, WindowOp op, const webview::CommandArgs& args) {
    switch (op) {
        case WindowOp::Size: {
            (void)window.set_fullscreen(false);
            (void)window.unmaximize();
            // Fullscreen and maximized are left first, so the size applies to a normal window. A
            // missing width becomes 1280 and a height of 100 becomes 240.
            const webview::Status sized = window.set_inner_size(window_ctl_size(args.f64("width"), args.f64("height")));
            // A failed resize ends here, so the window is not centred.
            if (!sized) return sized;
            (void)window.center();
            return {};
        }
        case WindowOp::Close:
            return window.close();
        case WindowOp::Front:
            (void)window.show();
            return window.focus();
        case WindowOp::Framed:
            return window.set_decorations(true);
        case WindowOp::Frameless:
            return window.set_decorations(false);
        case WindowOp::Maximize:
            return window.maximize();
        case WindowOp::Fullscreen:
            return window.set_fullscreen(true);
    }
    // Reached only by a value outside the enumerators above.
    return {};
}

}  // namespace

std::optional<WindowOp> parse_window_op(std::string_view word) {
    for (const auto& [name, op] : kOps) {
        if (name == word) return op;
    }
    return std::nullopt;
}

void window_ctl(webview::App&, webview::Invocation& call, const webview::CommandArgs& args) {
    const std::optional<WindowOp> op = parse_window_op(*args.string("op"));
    if (!op) return std::move(call.responder).reject("movek_window_ctl: unknown op");
    webview::Window window = call.window;
    const webview::Status done = run_op(window, *op, args);
    if (!done) return std::move(call.responder).reject(done.error().display_text());
    std::move(call.responder).resolve(nullptr);
}

}  // namespace shell
