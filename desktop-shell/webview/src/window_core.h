// One window with its webview. Created, used and destroyed on the main
// thread; handles on other threads only read `label` and `alive`.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gobject_ptr.h"
#include "page_documents.h"
#include "webview/main_thread.h"
#include "webview/window.h"

namespace webview::detail {

struct AppCore;

struct WindowCore {
    AppCore* app = nullptr;
    std::string label;
    std::atomic<bool> alive{true};

    // Main thread only.
    GObjectPtr<GtkWindow> window;
    GObjectPtr<WebKitWebView> view;
    GObjectPtr<WebKitUserContentManager> content;
    std::vector<SignalConnection> connections;
    bool always_on_top = false;
    std::optional<LogicalSize> requested_size;      // asked for, not yet configured
    int pending_clears = 0;                          // website-data clears in flight
    std::vector<std::function<void()>> after_clear;  // navigation waiting for them
    RecentCallIds recent_calls;                      // of every document shown
    PageListeners page_listeners;                    // of the documents shown

    std::mutex listeners_mutex;
    std::vector<std::pair<ListenerId, WindowEventHandler>> listeners;

    WindowCore() = default;
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;
    ~WindowCore();

    // Runs the listeners for `event` (main thread).
    void dispatch(const WindowEvent& event);
    // Disconnects handlers and drops the native objects (main thread).
    void release();
};

// Runs the layer's `script` in the page of the window's main frame; the
// outcome is not reported back (main thread).
void evaluate_in_page(WindowCore& window, const std::string& script);

// The "closed" error for a window.
Error window_closed_error(const std::string& label);

// Runs `fn(core)` on the main thread while the window lives; otherwise the
// closed error. `R` is Status or Result<T>.
template <class R, class F>
R with_live_window(const std::shared_ptr<WindowCore>& core, F&& fn) {
    return call_on_main([core, fn = std::forward<F>(fn)]() mutable -> R {
        if (!core->alive.load() || !core->window) return R{window_closed_error(core->label)};
        return fn(*core);
    });
}

}  // namespace webview::detail
