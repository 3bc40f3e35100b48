// Events to pages and to native listeners.
#include <cstdio>
#include <exception>

#include "app_core.h"
#include "page_scripts.h"
#include "webview/app.h"
#include "webview/events.h"
#include "webview/main_thread.h"
#include "window_core.h"

namespace webview {

// Accepts ASCII letters, digits and - / : _ whatever the locale: "file:open/1" passes, "a b" and
// the empty name do not.
bool is_valid_event_name(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '/' || c == ':' || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace detail {

void deliver_event_to_page(WindowCore& window, const Event& event) {
    if (!window.alive || !window.view) return;
    // Only documents that registered a listener with the listen command hear
    // it; any other document that the script reaches drops it.
    const std::vector<std::string> documents = window.page_listeners.documents_for(event.name);
    // With no listening document, the payload is never serialised and no script is run.
    if (documents.empty()) return;
    const std::string script = make_event_script(
        nlohmann::ordered_json{{"event", event.name}, {"payload", event.payload}, {"id", event.id}}, documents);
    evaluate_in_page(window, script);
}

namespace {

// Native listeners for `event`; `target` empty means an event for everyone.
void deliver_to_listeners(AppCore& core, const Event& event, const std::string& target) {
    // Handlers are copied under the lock and called after it is released, because a handler may
    // call listen or unlisten, which take the same mutex. A listener removed while the event is
    // being delivered can therefore still hear it.
    std::vector<EventHandler> handlers;
    {
        std::lock_guard lock(core.listeners_mutex);
        for (const auto& listener : core.listeners) {
            if (listener.name != event.name) continue;
            // Skips only when both labels are given and differ: a listener for window "a" also
            // hears events for everyone, and one without a label hears events for any window.
            if (!target.empty() && !listener.window_label.empty() && listener.window_label != target) continue;
            handlers.push_back(listener.handler);
        }
    }
    for (const auto& handler : handlers) {
        try {
            handler(event);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "event %s: a listener failed: %s\n", event.name.c_str(), error.what());
        }
    }
}

Status deliver(AppCore& core, Event event, std::string target) {
    // Event and target are owned by the closure, since it may run after this function has
    // returned; `core` is only referenced and must outlive it.
    auto run = [&core, event = std::move(event), target = std::move(target)] {
        std::vector<std::shared_ptr<WindowCore>> windows;
        {
            std::lock_guard lock(core.windows_mutex);
            // The copied shared_ptrs keep the windows alive through the loop without holding the
            // lock while scripts are run.
            windows = core.windows;
        }
        for (const auto& window : windows) {
            if (target.empty() || window->label == target) deliver_event_to_page(*window, event);
        }
        deliver_to_listeners(core, event, target);
    };
    // On the main thread, delivery is over when this returns. From another thread, success means
    // only that it was queued.
    if (is_main_thread()) {
        run();
        return {};
    }
    if (!post_to_main(std::move(run))) return loop_gone_error();
    return {};
}

}  // namespace
}  // namespace detail

Status App::emit(std::string_view name, const nlohmann::ordered_json& payload) {
    if (!is_valid_event_name(name)) return Error{"invalid event name `" + std::string(name) + "`"};
    // fetch_add hands concurrent emitters different ids; a rejected name uses up none.
    Event event{std::string(name), payload, core_->next_event_id.fetch_add(1)};
    return detail::deliver(*core_, std::move(event), {});
}

Status App::emit_to(std::string_view window_label, std::string_view name, const nlohmann::ordered_json& payload) {
    if (!is_valid_event_name(name)) return Error{"invalid event name `" + std::string(name) + "`"};
    // An empty label must fail here, because deliver() takes an empty target as everyone. If the
    // window goes away before a queued delivery runs, no page gets the event, but matching native
    // listeners still do.
    if (window_label.empty() || !core_->find_window(window_label)) {
        return Error{"window `" + std::string(window_label) + "` not found"};
    }
    Event event{std::string(name), payload, core_->next_event_id.fetch_add(1)};
    return detail::deliver(*core_, std::move(event), std::string(window_label));
}

ListenerId App::listen(std::string name, EventHandler handler, std::string window_label) {
    const ListenerId id = core_->next_listener_id.fetch_add(1);
    std::lock_guard lock(core_->listeners_mutex);
    core_->listeners.push_back({id, std::move(name), std::move(window_label), std::move(handler)});
    return id;
}

void App::unlisten(ListenerId id) {
    std::lock_guard lock(core_->listeners_mutex);
    // An id that is unknown or already removed changes nothing.
    std::erase_if(core_->listeners, [id](const detail::NativeListener& l) { return l.id == id; });
}

}  // namespace webview
