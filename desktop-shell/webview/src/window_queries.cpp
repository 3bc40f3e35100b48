// Window queries: each reads the native window on the main thread.
#include <gtk/gtk.h>

#include <cstring>

#include "webview/window.h"
#include "monitor_info.h"
#include "window_core.h"

namespace webview {

using detail::WindowCore;

namespace {

// A plain value from `fn` becomes a successful Result; a closed window gives its error instead, so
// a caller can tell `false` from a window that is gone.
template <class T, class F>
Result<T> query(const std::shared_ptr<WindowCore>& core, F&& fn) {
    return detail::with_live_window<Result<T>>(core, [fn = std::forward<F>(fn)](WindowCore& w) mutable {
        return Result<T>(fn(w.window.get(), w));
    });
}

GdkWindowState native_state(GtkWindow* window) {
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
    // Before the widget is realized there is no GdkWindow, and the empty state makes
    // is_minimized() and is_fullscreen() answer false.
    return native ? gdk_window_get_state(native) : GdkWindowState(0);
}

int scale_of(GtkWindow* window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window)); }

// GTK 3 measures in application pixels, and its widget scale factor is a whole number: 800x600 at
// scale 2 gives 1600x1200. Inputs must not be negative, as the casts would wrap them to huge
// values.
PhysicalSize physical(int width, int height, int scale) {
    return {static_cast<std::uint32_t>(width * scale), static_cast<std::uint32_t>(height * scale)};
}

}  // namespace

Result<bool> Window::is_visible() const {
    // Visible means shown by the program; an iconified or covered window still counts.
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_widget_get_visible(GTK_WIDGET(w)); });
}
Result<bool> Window::is_focused() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_window_is_active(w); });
}
Result<bool> Window::is_maximized() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_window_is_maximized(w); });
}
Result<bool> Window::is_minimized() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) { return (native_state(w) & GDK_WINDOW_STATE_ICONIFIED) != 0; });
}
Result<bool> Window::is_fullscreen() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) { return (native_state(w) & GDK_WINDOW_STATE_FULLSCREEN) != 0; });
}
Result<bool> Window::is_decorated() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_window_get_decorated(w); });
}
Result<bool> Window::is_resizable() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_window_get_resizable(w); });
}
Result<bool> Window::is_closable() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_window_get_deletable(w); });
}
Result<bool> Window::is_maximizable() const { return is_resizable(); }
Result<bool> Window::is_minimizable() const {
    // The answer is fixed, yet it goes through query() so that a closed window still gives an
    // error.
    return query<bool>(core_, [](GtkWindow*, WindowCore&) { return true; });
}
Result<bool> Window::is_always_on_top() const {
    // Gives the value last passed to set_always_on_top(), not what the window manager made of it.
    return query<bool>(core_, [](GtkWindow*, WindowCore& core) { return core.always_on_top; });
}
Result<bool> Window::is_enabled() const {
    return query<bool>(core_, [](GtkWindow* w, WindowCore&) -> bool { return gtk_widget_get_sensitive(GTK_WIDGET(w)); });
}
Result<std::string> Window::title() const {
    return query<std::string>(core_, [](GtkWindow* w, WindowCore&) {
        const char* title = gtk_window_get_title(w);
        // GTK owns the string and returns null when no title was set, so it is copied while still
        // on the main thread.
        return std::string(title ? title : "");
    });
}
Result<double> Window::scale_factor() const {
    return query<double>(core_, [](GtkWindow* w, WindowCore&) { return double(scale_of(w)); });
}

Result<PhysicalSize> Window::inner_size() const {
    return query<PhysicalSize>(core_, [](GtkWindow* w, WindowCore&) {
        int width = 0, height = 0;
        gtk_window_get_size(w, &width, &height);
        return physical(width, height, scale_of(w));
    });
}

Result<PhysicalSize> Window::outer_size() const {
    return query<PhysicalSize>(core_, [](GtkWindow* w, WindowCore&) {
        GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(w));
        int width = 0, height = 0;
        // Frame extents exist only for a realized window; before that, the size without a frame is
        // used.
        if (native) {
            GdkRectangle frame;
            gdk_window_get_frame_extents(native, &frame);
            width = frame.width, height = frame.height;
        } else {
            gtk_window_get_size(w, &width, &height);
        }
        return physical(width, height, scale_of(w));
    });
}

Result<PhysicalPosition> Window::inner_position() const {
    return query<PhysicalPosition>(core_, [](GtkWindow* w, WindowCore&) {
        GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(w));
        int x = 0, y = 0;
        // The origin of the native window is the content's corner inside the frame. Before
        // realization both coordinates stay 0.
        if (native) gdk_window_get_origin(native, &x, &y);
        const int scale = scale_of(w);
        return PhysicalPosition{x * scale, y * scale};
    });
}

Result<PhysicalPosition> Window::outer_position() const {
    return query<PhysicalPosition>(core_, [](GtkWindow* w, WindowCore&) {
        int x = 0, y = 0;
        gtk_window_get_position(w, &x, &y);
        const int scale = scale_of(w);
        // Coordinates (100, 50) at scale 2 become (200, 100).
        return PhysicalPosition{x * scale, y * scale};
    });
}

Result<std::optional<Monitor>> Window::current_monitor() const {
    return query<std::optional<Monitor>>(core_, [](GtkWindow* w, WindowCore&) -> std::optional<Monitor> {
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(w));
        GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(w));
        GdkMonitor* monitor = native ? gdk_display_get_monitor_at_window(display, native) : nullptr;
        // There is no fallback to another monitor, unlike monitor_of() in the window operations:
        // an empty optional is a success that says the monitor is unknown.
        if (!monitor) return std::nullopt;
        return detail::describe_monitor(monitor);
    });
}

Result<Theme> Window::theme() const {
    return query<Theme>(core_, [](GtkWindow* w, WindowCore&) {
        GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(w));
        gboolean prefer_dark = FALSE;
        gchar* theme_name = nullptr;
        // g_object_get needs the closing null, and it hands out a copy of the theme name that has
        // to be freed.
        g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme_name,
                     nullptr);
        // The name is searched as well as the preference: `Adwaita-dark` counts as dark even when
        // the preference is off, and a null name is not searched.
        const bool dark_name = theme_name && std::strstr(theme_name, "-dark") != nullptr;
        g_free(theme_name);
        return prefer_dark || dark_name ? Theme::Dark : Theme::Light;
    });
}

}  // namespace webview
