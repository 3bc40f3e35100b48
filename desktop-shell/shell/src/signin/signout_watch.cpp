/*
 * Compares the stored sign-out stamp with the last one acted on, from a detached polling thread
 * and from a focus listener. Both use the same check, which clears the browsing data and reloads
 * when the stamp is newer. Polling ends once the webview stops answering, and the listener goes
 * when the window is destroyed.
 */
#include "signout_watch.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "last_seen_signout.h"
#include "shared_signin/signout_stamp.h"
#include "shared_signin/store_dir.h"
#include "signin_log.h"
#include "urlkit/url.h"

namespace shell {

bool check_signed_out_elsewhere(webview::Webview& view, const std::string& start_address) {
    const std::int64_t stamp = shared_signin::read_signed_out_at(shared_signin::signin_store_dir());
    // With 1000 last seen, a stamp of 1000 does nothing and 1001 acts.
    if (stamp > load_last_seen_signout()) {
        // Recorded before the clearing, so later checks do not act on this stamp again.
        exchange_last_seen_signout(stamp);
        log_signin(kSignedOutElsewhereLine);
        (void)view.clear_browsing_data();  // a failure still lets the page reload
        if (auto url = urlkit::Url::parse(start_address)) return view.navigate(*url).ok();
    }
    // With no navigation to judge by, reading the address shows whether the webview still answers.
    return view.url().ok();
}

void watch_signouts(SignoutWatch watch) {
    webview::Webview view = watch.window.webview();
    do {
        std::this_thread::sleep_for(kSignoutWatchInterval);
    } while (check_signed_out_elsewhere(view, watch.start_address));
}

void on_main_window_event(const SignoutWatch& watch, const webview::WindowEvent& event) {
    if (event.kind != webview::WindowEvent::Kind::Focused || !event.focused) return;
    webview::Webview view = watch.window.webview();
    (void)check_signed_out_elsewhere(view, watch.start_address);
}

void start_signout_watch(webview::Window window, const std::string& start_address) {
    // The listener holds a handle of its own window: it removes itself when the
    // window is gone, so the two do not keep each other alive.
    auto id = std::make_shared<webview::ListenerId>(0);
    // The closure shares the id through a pointer because on_event returns it only after the
    // closure is made.
    SignoutWatch listener{window, start_address};
    *id = window.on_event([listener = std::move(listener), id](const webview::WindowEvent& event) mutable {
        if (event.kind == webview::WindowEvent::Kind::Destroyed) {
            listener.window.remove_event_listener(*id);
            return;
        }
        on_main_window_event(listener, event);
    });
    try {
        std::thread(watch_signouts, SignoutWatch{std::move(window), start_address}).detach();
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "failed to spawn thread: %s\n", error.what());
        std::abort();
    }
}

}  // namespace shell
