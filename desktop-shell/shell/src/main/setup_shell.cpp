#include "setup_shell.h"

#include <optional>

#include "boot_language.h"
#include "main_window.h"
#include "media_permissions.h"
#include "page_script.h"
#include "quoted_literal.h"
#include "signin/signin_log.h"
#include "signin/signin_switch.h"
#include "signin/signout_watch.h"
#include "signin/pending_handoff.h"
#include "update_slot.h"
#include "urlkit/url.h"
#include "webview/webview.h"

namespace shell {

namespace {

// The host of the start address, when it parses and has one.
std::optional<std::string> start_host(const std::string& start_address) {
    auto url = urlkit::Url::parse(start_address);
    if (!url || !url->has_host()) return std::nullopt;
    return url->hostname();
}

// With shared sign-in on, the hand-off, started here and run while the main
// window and its webview are made; nothing when it is off.
std::optional<PendingHandoff> start_handoff(const std::string& start_address) {
    if (!shared_signin_enabled()) {
        log_signin("start: off");
        return std::nullopt;
    }
    return std::make_optional<PendingHandoff>(start_address);
}

// The session address of a hand-off, or the start address.
std::string window_address(std::optional<PendingHandoff>& handoff, const std::string& start_address) {
    if (!handoff) return start_address;
    const StartupSigninOutcome& outcome = handoff->outcome();
    return outcome.is_hand_off() ? outcome.session_address : start_address;
}

}  // namespace

webview::Status setup_shell(webview::App& app, const ShellSetup& setup) {
    app.manage<UpdateSlot>();
    std::optional<PendingHandoff> handoff = start_handoff(setup.start_address);
    auto window = build_main_window(
        app, [&] { return window_address(handoff, setup.start_address); }, setup.title,
        main_window_init_script(setup.start_address, boot_language(), page_script()));
    if (!window) return window.error();
    webview::Webview view = window->webview();
    view.with_webview(enable_media_streams);
    if (begins_with_http(setup.start_address)) {
        view.with_webview([host = start_host(setup.start_address)](WebKitWebView* native) {
            install_permission_gate(host, native);
        });
    }
    if (shared_signin_enabled()) start_signout_watch(*window, setup.start_address);
    return {};
}

}  // namespace shell
