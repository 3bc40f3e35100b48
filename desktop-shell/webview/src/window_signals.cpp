#include "window_signals.h"

#include "app_core.h"
#include "page_scripts.h"

namespace webview::detail {

namespace {

WindowEvent event_of(WindowEvent::Kind kind, bool focused = false) {
    WindowEvent event{};
    event.kind = kind;
    event.focused = focused;
    return event;
}

void free_weak(gpointer data, GClosure*) { delete static_cast<std::weak_ptr<WindowCore>*>(data); }

gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
    if (auto core = window_from(data)) core->dispatch(event_of(WindowEvent::Kind::Focused, true));
    return FALSE;
}

gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
    if (auto core = window_from(data)) core->dispatch(event_of(WindowEvent::Kind::Focused, false));
    return FALSE;
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    if (auto core = window_from(data)) core->dispatch(event_of(WindowEvent::Kind::CloseRequested));
    return FALSE;  // go on and destroy the window
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    auto core = window_from(data);
    if (!core) return FALSE;
    const int scale = gtk_widget_get_scale_factor(widget);
    WindowEvent resized = event_of(WindowEvent::Kind::Resized);
    resized.size = {static_cast<std::uint32_t>(event->width * scale), static_cast<std::uint32_t>(event->height * scale)};
    if (core->requested_size && int(core->requested_size->width) == event->width &&
        int(core->requested_size->height) == event->height) {
        core->requested_size.reset();
    }
    core->dispatch(resized);
    WindowEvent moved = event_of(WindowEvent::Kind::Moved);
    moved.position = {event->x * scale, event->y * scale};
    core->dispatch(moved);
    return FALSE;
}

// A new document in the main frame: the listeners of the one it replaced
// are gone with it.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    if (auto core = window_from(data)) core->page_listeners.clear();
}

void on_destroy(GtkWidget*, gpointer data) {
    auto core = window_from(data);
    if (!core || !core->alive.exchange(false)) return;
    core->dispatch(event_of(WindowEvent::Kind::Destroyed));
    AppCore& app = *core->app;
    core->release();
    on_window_destroyed(app, core.get());
}

}  // namespace

SignalConnection connect_to_window(gpointer instance, const char* signal, GCallback callback,
                                   const std::shared_ptr<WindowCore>& core) {
    auto* data = new std::weak_ptr<WindowCore>(core);
    gulong id = g_signal_connect_data(instance, signal, callback, data, free_weak, GConnectFlags(0));
    return SignalConnection(instance, id);
}

std::shared_ptr<WindowCore> window_from(gpointer data) {
    return static_cast<std::weak_ptr<WindowCore>*>(data)->lock();
}

void connect_window_signals(const std::shared_ptr<WindowCore>& core) {
    gpointer window = core->window.get();
    auto& c = core->connections;
    c.push_back(connect_to_window(window, "focus-in-event", G_CALLBACK(on_focus_in), core));
    c.push_back(connect_to_window(window, "focus-out-event", G_CALLBACK(on_focus_out), core));
    c.push_back(connect_to_window(window, "delete-event", G_CALLBACK(on_delete), core));
    c.push_back(connect_to_window(window, "configure-event", G_CALLBACK(on_configure), core));
    c.push_back(connect_to_window(window, "destroy", G_CALLBACK(on_destroy), core));
    c.push_back(connect_to_window(core->view.get(), "load-changed", G_CALLBACK(on_load_changed), core));
    std::string signal = "script-message-received::" + std::string(kMessageHandlerName);
    c.push_back(connect_to_window(core->content.get(), signal.c_str(), G_CALLBACK(on_script_message), core));
}

}  // namespace webview::detail
