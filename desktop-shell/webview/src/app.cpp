/*
 * Holds the window list and the store of large results, and hands out the rest of the
 * application's state through plain accessors. Windows and channel data each have their own mutex,
 * taken inside the methods that touch them. The accessors return references into the core without
 * locking, so these last only as long as the App.
 */
#include "webview/app.h"

#include <cstdio>
#include <cstdlib>

#include "app_core.h"
#include "webview/main_thread.h"
#include "window_core.h"

namespace webview {

namespace detail {

// Returns a shared pointer, so the window core stays alive after the lock is released even if
// another thread removes it from the list.
std::shared_ptr<WindowCore> AppCore::find_window(std::string_view label) const {
    std::lock_guard lock(windows_mutex);
    for (const auto& window : windows) {
        if (window->label == label) return window;
    }
    return nullptr;
}

std::shared_ptr<WindowCore> AppCore::find_window_by_view(const void* web_view) const {
    std::lock_guard lock(windows_mutex);
    for (const auto& window : windows) {
        // Only the address is compared; `web_view` is never dereferenced.
        if (window->view.get() == web_view) return window;
    }
    return nullptr;
}

void AppCore::add_window(std::shared_ptr<WindowCore> window) {
    std::lock_guard lock(windows_mutex);
    windows.push_back(std::move(window));
}

bool AppCore::remove_window(const WindowCore* window) {
    std::lock_guard lock(windows_mutex);
    std::erase_if(windows, [window](const auto& entry) { return entry.get() == window; });
    // Read under the same lock as the removal, so no window can be added in between. A window that
    // was not listed changes nothing, yet the answer is still whether the list is empty.
    return windows.empty();
}

}  // namespace detail

App::App(std::unique_ptr<detail::AppCore> core) : core_(std::move(core)) {}
// Defined where AppCore is a complete type, which a unique_ptr needs to delete it.
App::~App() = default;

WindowBuilder App::window_builder(std::string label, WindowUrl url) {
    return WindowBuilder(*this, std::move(label), std::move(url));
}

WindowBuilder App::window_builder(std::string label, WindowUrlSource url) {
    return WindowBuilder(*this, std::move(label), std::move(url));
}

std::optional<Window> App::get_window(std::string_view label) const {
    auto core = core_->find_window(label);
    if (!core) return std::nullopt;
    return Window(std::move(core));
}

// A snapshot: windows added or removed later do not change the returned list, and its handles may
// outlive their windows.
std::vector<Window> App::windows() const {
    std::lock_guard lock(core_->windows_mutex);
    std::vector<Window> list;
    for (const auto& core : core_->windows) list.emplace_back(core);
    return list;
}

ThreadPool& App::async_pool() { return core_->async_pool; }
ThreadPool& App::blocking_pool() { return core_->blocking_pool; }
bool App::run_on_main(std::function<void()> task) { return post_to_main(std::move(task)); }

const ApplicationManifest& App::manifest() const { return core_->manifest; }
const PackageIdentity& App::identity() const { return core_->manifest.identity; }
const ShellSettings& App::settings() const { return core_->manifest.settings; }
const ProcessEnvironment& App::environment() const { return core_->environment; }
const std::string& App::invoke_key() const { return core_->invoke_key; }
StateRegistry& App::state_registry() const { return core_->state; }
// authority() does not take this mutex itself; locking is left to the caller.
std::mutex& App::authority_mutex() const { return core_->authority_mutex; }
const acl::CommandAuthority& App::authority() const { return core_->manifest.authority; }

void App::missing_state(const char* type_name) {
    std::fprintf(stderr, "state not managed: %s\n", type_name);
    std::abort();
}

// The first group with the name wins. The pointer is borrowed, as the core keeps ownership.
CommandGroup* App::command_group(std::string_view name) const {
    for (const auto& group : core_->groups) {
        if (group->name() == name) return group.get();
    }
    return nullptr;
}

const CommandHandler& App::command_handler() const { return core_->handler; }

// Ids start at 1 and only grow, so a taken id is not handed out again: the first put returns 1,
// the next 2, even if 1 was taken meanwhile.
std::uint64_t App::put_channel_data(std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(core_->channel_mutex);
    const std::uint64_t id = core_->next_channel_id++;
    core_->channel_data.emplace(id, std::move(bytes));
    return id;
}

// Each entry can be taken once. After take(1) returns the bytes, a second take(1) gives nullopt,
// just as an unknown id does.
std::optional<std::vector<std::uint8_t>> App::take_channel_data(std::uint64_t id) {
    std::lock_guard lock(core_->channel_mutex);
    auto it = core_->channel_data.find(id);
    if (it == core_->channel_data.end()) return std::nullopt;
    // Moved out before the erase, which destroys the entry and invalidates `it`.
    auto bytes = std::move(it->second);
    core_->channel_data.erase(it);
    return bytes;
}

}  // namespace webview
