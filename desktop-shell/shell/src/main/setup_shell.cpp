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
#include "signin/startup_handoff.h"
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

// The session address of a hand-off, or the start address.
std::string window_address(const std::string& start_address) {
    if (!shared_signin_enabled()) {
        log_signin("start: off");
        return start_address;
    }
    StartupSigninOutcome outcome = run_startup_handoff(start_address);
    return outcome.is_hand_off() ? std::move(outcome.session_address) : start_address;
}

}  // namespace

webview::Status setup_shell(webview::App& app, const ShellSetup& setup) {
    app.manage<UpdateSlot>();
    const std::string address = window_address(setup.start_address);
    auto window = build_main_window(app, address, setup.title,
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
