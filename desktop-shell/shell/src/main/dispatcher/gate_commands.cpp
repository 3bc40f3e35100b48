/*
 * Answers the page's gate and readiness calls, both turning away an untrusted caller before
 * anything else happens. Each exit consumes the responder, so a path must return once it has
 * answered.
 */
#include "gate_commands.h"

#include "trusted_caller.h"

namespace shell {

void gate_open(webview::App&, webview::Invocation& call, const webview::CommandArgs&) {
    if (!is_trusted_caller(call.caller)) return std::move(call.responder).reject("gate: not the application's own page");
    const webview::Status shown = call.window.show();
    if (!shown) return std::move(call.responder).reject(shown.error().display_text());
    std::move(call.responder).resolve(nullptr);
}

void app_ready(webview::App&, webview::Invocation& call, const webview::CommandArgs&) {
    if (!is_trusted_caller(call.caller)) {
        return std::move(call.responder).reject("ready: not the application's own page");
    }
    std::move(call.responder).resolve(nullptr);
}

}  // namespace shell
