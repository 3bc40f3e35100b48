// Notices a sign-out everywhere made by another application (a newer
// sign-out stamp): clears this application's browsing data and loads the
// start address again, where the page shows its sign-in wall.
#pragma once

#include <chrono>
#include <string>

#include "webview/webview.h"
#include "webview/window.h"

namespace shell {

inline constexpr std::chrono::nanoseconds kSignoutWatchInterval =
    std::chrono::seconds(1) + std::chrono::nanoseconds(500'000'000);

// What the watcher thread and the focus listener each own.
struct SignoutWatch {
    webview::Window window;  // the main window, with its webview
    std::string start_address;
};

inline constexpr std::string_view kSignedOutElsewhereLine =
    "signed out elsewhere: clearing this app's cookies and showing the sign-in wall";

// Acts on a stamp newer than the last one seen; true while the webview still
// answers (its navigation request, or the read of its current address,
// succeeded).
bool check_signed_out_elsewhere(webview::Webview& view, const std::string& start_address);

// The watcher thread's body: a check 1.5 s after start and every 1.5 s, until
// the first check that returns false.
void watch_signouts(SignoutWatch watch);

// The main window's listener: a check on every focus gain.
void on_main_window_event(const SignoutWatch& watch, const webview::WindowEvent& event);

// Registers the focus listener and starts the detached watcher thread, each
// with its own SignoutWatch. A thread that cannot start ends the process with
// "failed to spawn thread: ...".
void start_signout_watch(webview::Window window, const std::string& start_address);

}  // namespace shell
