// The application's internals, shared by the layer's source files.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gobject_ptr.h"
#include "page_scripts.h"
#include "webview/access_check.h"
#include "webview/app.h"
#include "webview/builder.h"
#include "webview/invocation.h"
#include "webview/manifest.h"
#include "webview/state.h"
#include "webview/task_pool.h"
#include "webview/uri_scheme.h"

namespace webview::detail {

struct WindowCore;

struct NativeListener {
    ListenerId id;
    std::string name;
    std::string window_label;  // empty: any
    EventHandler handler;
};

struct AppCore {
    App* app = nullptr;
    ApplicationManifest manifest;
    std::mutex authority_mutex;
    StateRegistry state;
    ProcessEnvironment environment;
    std::string invoke_key;
    std::string bridge_script;
    std::string private_world_script;
    SetupHook setup;
    CommandHandler handler;
    std::vector<std::unique_ptr<CommandGroup>> groups;
    // What counts as the application's own pages; the layer adds every scheme
    // it registers.
    acl::LocalOrigins local_origins{std::string(kLocalScheme), std::string(kLocalHost), {}};

    // Fixed limits: a flood of calls waits in the queues, never in new
    // threads; past a queue's bound a call is refused.
    ThreadPool async_pool{"webview-async", {8, 8192}};
    ThreadPool blocking_pool{"webview-block", {64, 8192}};

    // Windows, touched from any thread under `windows_mutex`.
    mutable std::mutex windows_mutex;
    std::vector<std::shared_ptr<WindowCore>> windows;

    std::mutex listeners_mutex;
    std::vector<NativeListener> listeners;
    std::atomic<ListenerId> next_listener_id{1};
    std::atomic<std::uint64_t> next_event_id{1};

    std::mutex channel_mutex;
    std::map<std::uint64_t, std::vector<std::uint8_t>> channel_data;
    std::uint64_t next_channel_id = 1;

    // Main thread only.
    GMainLoop* loop = nullptr;
    GObjectPtr<GdkPixbuf> window_icon;
    bool exiting = false;
    int exit_status = 0;

    // The clean-up before exit: run once, by the first thread that asks;
    // every other thread that asks waits until it has finished.
    enum class Cleanup { NotStarted, Running, Finished };
    std::mutex exit_mutex;
    std::condition_variable cleanup_finished;
    std::vector<std::function<void()>> exit_callbacks;
    Cleanup cleanup = Cleanup::NotStarted;
    std::thread::id cleanup_thread;

    std::shared_ptr<WindowCore> find_window(std::string_view label) const;
    std::shared_ptr<WindowCore> find_window_by_view(const void* web_view) const;
    void add_window(std::shared_ptr<WindowCore> window);
    // Removes it; true when no window is left.
    bool remove_window(const WindowCore* window);
};

// Sets up the WebKit context: the IPC scheme, the local-page scheme and the
// application's custom schemes (main thread, before any webview exists).
void register_schemes(AppCore& core, std::vector<std::pair<std::string, SchemeHandler>> schemes);

// Opens the settings' windows, runs the page provider's set-up, then the
// setup hook; called once when the loop is ready.
void run_loop_ready(AppCore& core);

// Called when a window is gone (main thread).
void on_window_destroyed(AppCore& core, const WindowCore* window);

// Sends an event script to one window's page (main thread).
void deliver_event_to_page(WindowCore& window, const Event& event);

}  // namespace webview::detail
