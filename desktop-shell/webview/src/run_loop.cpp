// The main loop: set-up when it is ready, exit requests, the end of the run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app_core.h"
#include "main_thread_state.h"
#include "urlkit/url.h"
#include "webview/app.h"
#include "webview/main_thread.h"
#include "window_core.h"

namespace webview {

namespace detail {

namespace {

// Aborting bypasses cleanup_before_exit(), so callbacks given to on_exit() do not run.
[[noreturn]] void setup_failed(const std::string& text) {
    std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n", text.c_str());
    std::abort();
}

// Text must both start with "http" and parse to become external; anything else, such as
// "index.html", is taken as a local path.
WindowUrl settings_window_url(const std::string& url) {
    if (url.starts_with("http")) {
        if (auto parsed = urlkit::Url::parse(url)) return WindowUrl::external(*parsed);
    }
    return WindowUrl::local(url);
}

void quit_loop(AppCore& core, int status) {
    core.exiting = true;
    core.exit_status = status;
    if (core.loop) g_main_loop_quit(core.loop);
}

}  // namespace

// The order matters to the hooks: windows from the settings are built first, then the page
// provider is set up, and the application's own hook runs last.
void run_loop_ready(AppCore& core) {
    App& app = *core.app;
    for (const WindowSettings& settings : core.manifest.settings.windows) {
        auto built = app.window_builder(settings.label, settings_window_url(settings.url))
                         .title(settings.title)
                         .inner_size({settings.width, settings.height})
                         .build();
        if (!built) setup_failed(built.error().message);
    }
    if (core.manifest.pages) core.manifest.pages->setup(app);
    if (core.setup) {
        Status status = core.setup(app);
        if (!status) setup_failed(status.error().message);
    }
}

void on_window_destroyed(AppCore& core, const WindowCore* window) {
    const bool none_left = core.remove_window(window);
    // exit() sets `exiting` before it destroys windows, so a destruction that leads here cannot
    // replace its status, say 3, with 0.
    if (none_left && !core.exiting) quit_loop(core, 0);
}

}  // namespace detail

void App::run() {
    detail::AppCore& core = *core_;
    core.loop = g_main_loop_new(nullptr, FALSE);
    // Queued ahead of the loop's start because g_main_loop_quit() has no effect on a loop that
    // g_main_loop_run() has not entered yet.
    post_to_main([&core] { detail::run_loop_ready(core); });
    g_main_loop_run(core.loop);
    detail::mark_main_loop_finished();
    cleanup_before_exit();
    // _exit() skips atexit handlers and static destructors and does not flush stdio, so whatever
    // must happen at the end belongs in cleanup_before_exit().
    _exit(core.exit_status);
}

Status App::exit(int status) {
    detail::AppCore& core = *core_;
    bool queued = post_to_main([this, &core, status] {
        // The first request wins: exit(2) followed by exit(5) ends with status 2.
        if (core.exiting) return;
        core.exiting = true;
        core.exit_status = status;
        for (const Window& window : windows()) {
            if (window.core()->window) gtk_widget_destroy(GTK_WIDGET(window.core()->window.get()));
        }
        if (core.loop) g_main_loop_quit(core.loop);
    });
    if (!queued) return detail::loop_gone_error();
    return {};
}

// The list is taken once, when clean-up starts, so callbacks have to be registered before then.
void App::on_exit(std::function<void()> callback) {
    std::lock_guard lock(core_->exit_mutex);
    core_->exit_callbacks.push_back(std::move(callback));
}

// Runs the exit callbacks once per run. The first caller does the work, and other threads that
// call meanwhile block until it has finished, so none of them goes on while callbacks are still
// running.
void App::cleanup_before_exit() {
    detail::AppCore& core = *core_;
    using Cleanup = detail::AppCore::Cleanup;
    std::vector<std::function<void()>> callbacks;
    {
        std::unique_lock lock(core.exit_mutex);
        if (core.cleanup != Cleanup::NotStarted) {
            // An exit callback that asks again is already inside the clean-up.
            if (core.cleanup_thread == std::this_thread::get_id()) return;
            core.cleanup_finished.wait(lock, [&core] { return core.cleanup == Cleanup::Finished; });
            return;
        }
        core.cleanup = Cleanup::Running;
        core.cleanup_thread = std::this_thread::get_id();
        // Swapped out so the callbacks run without the lock; one that calls on_exit() or this
        // method would otherwise deadlock on exit_mutex.
        callbacks.swap(core.exit_callbacks);
    }
    // Last registered runs first: A then B are called as B, A.
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) (*it)();
    std::fflush(nullptr);
    {
        std::lock_guard lock(core.exit_mutex);
        core.cleanup = Cleanup::Finished;
    }
    core.cleanup_finished.notify_all();
}

}  // namespace webview
