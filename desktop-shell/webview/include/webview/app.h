// The running application: windows, events, managed state, thread pools and
// the main loop. One App exists per process; it is made by Builder::build()
// and lives until the process ends, so references to it never dangle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "webview/events.h"
#include "webview/invocation.h"
#include "webview/manifest.h"
#include "webview/result.h"
#include "webview/state.h"
#include "webview/task_pool.h"
#include "webview/webview.h"
#include "webview/window.h"

namespace webview {

namespace detail {
struct AppCore;
}

// What the process was started with.
struct ProcessEnvironment {
    std::vector<std::string> args;
    std::optional<std::string> appimage;  // $APPIMAGE
    std::optional<std::string> appdir;    // $APPDIR
};

class App {
public:
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // --- main loop --------------------------------------------------------
    // Runs the loop on the main thread until the application exits, then
    // cleans up and ends the process with the exit status (0 when the last
    // window closed). Never returns.
    [[noreturn]] void run();
    // Asks the loop to close every window and end with `status`. Any thread.
    // Fails when the request cannot be delivered (no loop any more).
    Status exit(int status);
    // Runs the clean-up the layer does before the process ends (the exit
    // callbacks, in reverse order of registration, once; stdio flushed).
    // Any thread. When another thread is running it, waits until it has
    // finished, so that a caller that ends the process afterwards never cuts
    // it short; from inside an exit callback it returns at once. An exit
    // callback must not wait for a thread that may itself ask for the
    // clean-up; once the loop has ended, hand-offs to the main thread fail
    // instead of waiting.
    void cleanup_before_exit();
    void on_exit(std::function<void()> callback);

    // --- windows ----------------------------------------------------------
    WindowBuilder window_builder(std::string label, WindowUrl url);
    WindowBuilder window_builder(std::string label, WindowUrlSource url);
    std::optional<Window> get_window(std::string_view label) const;  // any thread
    std::vector<Window> windows() const;                              // in creation order

    // --- events -----------------------------------------------------------
    // Sends the event to every page of every window and to every native
    // listener. Any thread; delivery happens on the main thread. The
    // payload's members reach pages in the order they were inserted.
    Status emit(std::string_view name, const nlohmann::ordered_json& payload);
    // Sends the event to the pages of one window and to its native listeners.
    Status emit_to(std::string_view window_label, std::string_view name, const nlohmann::ordered_json& payload);
    // Native listeners run on the main thread. `window_label` empty: every
    // event of that name; else only those emitted to that window or to all.
    ListenerId listen(std::string name, EventHandler handler, std::string window_label = {});
    void unlisten(ListenerId id);

    // --- managed state ----------------------------------------------------
    template <class T, class... Args>
    bool manage(Args&&... args) {
        return state_registry().manage<T>(std::forward<Args>(args)...);
    }
    template <class T>
    T* try_state() const {
        return state_registry().try_get<T>();
    }
    // The managed T; ends the process with a message when none is managed.
    template <class T>
    T& state() const {
        T* value = try_state<T>();
        if (!value) missing_state(typeid(T).name());
        return *value;
    }

    // --- threads ----------------------------------------------------------
    ThreadPool& async_pool();
    ThreadPool& blocking_pool();
    template <class F>
    auto spawn_task(F&& fn) {
        return spawn_on(async_pool(), std::forward<F>(fn));
    }
    template <class F>
    auto spawn_blocking(F&& fn) {
        return spawn_on(blocking_pool(), std::forward<F>(fn));
    }
    // Hands `task` to the main loop (see post_to_main).
    bool run_on_main(std::function<void()> task);

    // --- the start-up record ----------------------------------------------
    const ApplicationManifest& manifest() const;
    const PackageIdentity& identity() const;
    const ShellSettings& settings() const;
    // Runs `fn` with the command authority locked.
    template <class F>
    decltype(auto) with_authority(F&& fn) const {
        std::lock_guard lock(authority_mutex());
        return fn(static_cast<const acl::CommandAuthority&>(authority()));
    }
    const ProcessEnvironment& environment() const;
    const std::string& invoke_key() const;

    // --- command handling (the layer and the built-in groups) -------------
    CommandGroup* command_group(std::string_view name) const;
    const CommandHandler& command_handler() const;
    // Stores bytes for the channel-fetch command; returns their id.
    std::uint64_t put_channel_data(std::vector<std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> take_channel_data(std::uint64_t id);

    detail::AppCore& core() const { return *core_; }

private:
    friend class Builder;
    explicit App(std::unique_ptr<detail::AppCore> core);
    ~App();

    StateRegistry& state_registry() const;
    std::mutex& authority_mutex() const;
    const acl::CommandAuthority& authority() const;
    [[noreturn]] static void missing_state(const char* type_name);

    std::unique_ptr<detail::AppCore> core_;
};

}  // namespace webview
