// Window operations: each runs on the main thread while the window lives.
#include <gtk/gtk.h>

#include "app_core.h"
#include "webview/app.h"
#include "webview/webview.h"
#include "webview/window.h"
#include "window_core.h"

namespace webview {

using detail::WindowCore;

namespace {

// Success means only that `fn` made its GTK calls. Maximizing, iconifying, fullscreen and
// keep-above are requests to the window manager, which may act later or not at all.
template <class F>
Status on_window(const std::shared_ptr<WindowCore>& core, F&& fn) {
    return detail::with_live_window<Status>(core, [fn = std::forward<F>(fn)](WindowCore& w) mutable {
        fn(w.window.get(), w);
        return Status{};
    });
}

GdkMonitor* monitor_of(GtkWindow* window) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    // There is no GdkWindow before the widget is realized; then the primary monitor is used, and
    // failing that the first one. The result is null when the display has no monitors.
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
    GdkMonitor* monitor = native ? gdk_display_get_monitor_at_window(display, native) : nullptr;
    if (!monitor) monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

void center_window(GtkWindow* window, WindowCore& core) {
    GdkMonitor* monitor = monitor_of(window);
    if (!monitor) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
        return;
    }
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0, height = 0;
    gtk_window_get_size(window, &width, &height);
    // A resize is carried out later, so gtk_window_get_size may still give the old size. The
    // requested one is used so that set_inner_size() followed by center() lands in the right
    // place.
    if (core.requested_size) {
        width = static_cast<int>(core.requested_size->width);
        height = static_cast<int>(core.requested_size->height);
    }
    // The work area's origin is added because it need not be 0. With an area at (0, 30) of
    // 1920x1050 and a window of 800x600, the result is (560, 255).
    gtk_window_move(window, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

}  // namespace

const std::string& Window::label() const { return core_->label; }
App& Window::app() const { return *core_->app->app; }
Webview Window::webview() const { return Webview(core_); }

Status Window::show() {
    return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_widget_show(GTK_WIDGET(w)); });
}
Status Window::hide() {
    return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_widget_hide(GTK_WIDGET(w)); });
}
Status Window::focus() {
    return on_window(core_, [](GtkWindow* w, WindowCore& core) {
        // Presenting also shows a hidden window; the focus then goes to the view, so that keys
        // reach the page.
        gtk_window_present(w);
        gtk_widget_grab_focus(GTK_WIDGET(core.view.get()));
    });
}
Status Window::close() {
    // Acts like the close button: a delete-event handler can still keep the window open.
    return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_window_close(w); });
}
Status Window::center() { return on_window(core_, center_window); }
Status Window::maximize() { return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_window_maximize(w); }); }
Status Window::unmaximize() {
    return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_window_unmaximize(w); });
}
Status Window::toggle_maximize() {
    return on_window(core_, [](GtkWindow* w, WindowCore&) {
        gtk_window_is_maximized(w) ? gtk_window_unmaximize(w) : gtk_window_maximize(w);
    });
}
Status Window::minimize() { return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_window_iconify(w); }); }
Status Window::unminimize() {
    return on_window(core_, [](GtkWindow* w, WindowCore&) { gtk_window_deiconify(w); });
}
Status Window::set_fullscreen(bool fullscreen) {
    return on_window(core_, [fullscreen](GtkWindow* w, WindowCore&) {
        fullscreen ? gtk_window_fullscreen(w) : gtk_window_unfullscreen(w);
    });
}
Status Window::set_decorations(bool decorated) {
    return on_window(core_, [decorated](GtkWindow* w, WindowCore&) { gtk_window_set_decorated(w, decorated); });
}
Status Window::set_resizable(bool resizable) {
    return on_window(core_, [resizable](GtkWindow* w, WindowCore&) { gtk_window_set_resizable(w, resizable); });
}
Status Window::set_always_on_top(bool on_top) {
    return on_window(core_, [on_top](GtkWindow* w, WindowCore& core) {
        gtk_window_set_keep_above(w, on_top);
        // Kept because is_always_on_top() answers from this field.
        core.always_on_top = on_top;
    });
}
Status Window::set_title(std::string title) {
    return on_window(core_, [title = std::move(title)](GtkWindow* w, WindowCore&) {
        gtk_window_set_title(w, title.c_str());
    });
}

Status Window::set_inner_size(LogicalSize size) {
    // Written as a negation so that NaN is refused too. A width of 0.5 would be cast to 0, which
    // GTK does not accept.
    if (!(size.width >= 1 && size.height >= 1)) return Error{"invalid window size"};
    return on_window(core_, [size](GtkWindow* w, WindowCore& core) {
        gtk_window_resize(w, static_cast<int>(size.width), static_cast<int>(size.height));
        core.requested_size = size;
    });
}

Status Window::set_min_inner_size(std::optional<LogicalSize> size) {
    return on_window(core_, [size](GtkWindow*, WindowCore& core) {
        // The value -1 lifts the limit in GTK. As in build_on_main, the view carries the minimum,
        // not the window.
        gtk_widget_set_size_request(GTK_WIDGET(core.view.get()), size ? static_cast<int>(size->width) : -1,
                                    size ? static_cast<int>(size->height) : -1);
    });
}

ListenerId Window::on_event(WindowEventHandler handler) {
    // Ids come from a counter of the application, so an id of one window matches no listener of
    // another. Only the mutex is taken, with no trip to the main thread and no check that the
    // window lives.
    ListenerId id = core_->app->next_listener_id.fetch_add(1);
    std::lock_guard lock(core_->listeners_mutex);
    core_->listeners.emplace_back(id, std::move(handler));
    return id;
}

void Window::remove_event_listener(ListenerId id) {
    std::lock_guard lock(core_->listeners_mutex);
    // An unknown id removes nothing. A dispatch that has already copied the list may still call
    // the handler once more.
    std::erase_if(core_->listeners, [id](const auto& entry) { return entry.first == id; });
}

Status Window::with_native(std::function<void(GtkWindow*)> fn) {
    return on_window(core_, [fn = std::move(fn)](GtkWindow* w, WindowCore&) { fn(w); });
}

}  // namespace webview
