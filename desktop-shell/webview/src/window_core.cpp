/*
 * Runs page scripts and event listeners for one window and takes its native objects apart.
 * Listeners are copied under their mutex and then called without it. release() does the teardown
 * and leaves the native pointers null and the connections empty, so a destructor that runs later
 * finds nothing to do.
 */
#include "window_core.h"

#include <cstdio>
#include <exception>
#include <tuple>

#include "page_scripts.h"
#include "webview/main_thread.h"

namespace webview::detail {

void evaluate_in_page(WindowCore& window, const std::string& script) {
    if (!window.alive || !window.view) return;
    webkit_web_view_evaluate_javascript(window.view.get(), script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

Error window_closed_error(const std::string& label) { return Error{"window `" + label + "` is closed"}; }

WindowCore::~WindowCore() {
    if (!window && !view && !content && connections.empty()) return;
    if (is_main_thread()) {
        release();
        return;
    }
    // Native objects may only be released on the main thread.
    auto keep = std::make_shared<std::tuple<std::vector<SignalConnection>, GObjectPtr<GtkWindow>,
                                            GObjectPtr<WebKitWebView>, GObjectPtr<WebKitUserContentManager>>>(
        std::move(connections), std::move(window), std::move(view), std::move(content));
    post_to_main([keep] {});
}

void WindowCore::dispatch(const WindowEvent& event) {
    std::vector<WindowEventHandler> handlers;
    {
        std::lock_guard lock(listeners_mutex);
        // A listener may therefore add or remove listeners, but one removed during the dispatch
        // can still get this event.
        for (const auto& [id, handler] : listeners) handlers.push_back(handler);
    }
    for (const auto& handler : handlers) {
        // A listener that throws a std::exception does not keep the rest from running.
        try {
            handler(event);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "window `%s`: an event listener failed: %s\n", label.c_str(), error.what());
        }
    }
}

void WindowCore::release() {
    // Goes first, so that no connected handler fires while the objects below are dropped.
    connections.clear();
    if (content) {
        webkit_user_content_manager_unregister_script_message_handler_in_world(
            content.get(), std::string(kMessageHandlerName).c_str(), std::string(kPrivateWorld).c_str());
        webkit_user_content_manager_remove_all_scripts(content.get());
    }
    view.reset();
    content.reset();
    window.reset();
    after_clear.clear();
    page_listeners.clear();
}

}  // namespace webview::detail
