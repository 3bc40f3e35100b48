/*
 * Answers questions about monitors and the pointer from GDK. Each public function runs its query
 * through call_on_main, because GDK belongs to the main thread, and reports a missing display or
 * pointer as an Error. GDK's logical units are multiplied by a monitor's scale factor, so results
 * are in physical pixels.
 */
#include "webview/monitors.h"

#include <gdk/gdk.h>

#include "monitor_info.h"
#include "webview/main_thread.h"

namespace webview {

namespace detail {

// Position, size and work area are all scaled by this monitor's own factor: 1920x1080 at scale 2
// becomes 3840x2160.
Monitor describe_monitor(GdkMonitor* monitor) {
    Monitor info;
    const char* model = gdk_monitor_get_model(monitor);
    // GDK may know no model; the name is then empty.
    info.name = model ? model : "";
    const int scale = gdk_monitor_get_scale_factor(monitor);
    info.scale_factor = scale;
    GdkRectangle geometry, work;
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &work);
    auto size = [scale](int w, int h) {
        return PhysicalSize{static_cast<std::uint32_t>(w * scale), static_cast<std::uint32_t>(h * scale)};
    };
    info.position = {geometry.x * scale, geometry.y * scale};
    info.size = size(geometry.width, geometry.height);
    info.work_area_position = {work.x * scale, work.y * scale};
    info.work_area_size = size(work.width, work.height);
    return info;
}

}  // namespace detail

namespace {

GdkDisplay* display() { return gdk_display_get_default(); }

Error no_display() { return Error{"no display"}; }

}  // namespace

Result<std::vector<Monitor>> available_monitors() {
    return call_on_main([]() -> Result<std::vector<Monitor>> {
        GdkDisplay* d = display();
        if (!d) return no_display();
        std::vector<Monitor> monitors;
        for (int i = 0; i < gdk_display_get_n_monitors(d); ++i) {
            monitors.push_back(detail::describe_monitor(gdk_display_get_monitor(d, i)));
        }
        return monitors;
    });
}

Result<std::optional<Monitor>> primary_monitor() {
    return call_on_main([]() -> Result<std::optional<Monitor>> {
        GdkDisplay* d = display();
        if (!d) return no_display();
        GdkMonitor* monitor = gdk_display_get_primary_monitor(d);
        // Having no primary monitor is a normal answer, so it is an empty optional and not an
        // Error.
        if (!monitor) return std::optional<Monitor>{};
        return std::optional<Monitor>(detail::describe_monitor(monitor));
    });
}

// Expects physical pixels, since it compares with the scaled values of describe_monitor. The first
// match wins, and a point outside all monitors gives an empty optional.
Result<std::optional<Monitor>> monitor_from_point(double x, double y) {
    return call_on_main([x, y]() -> Result<std::optional<Monitor>> {
        GdkDisplay* d = display();
        if (!d) return no_display();
        for (int i = 0; i < gdk_display_get_n_monitors(d); ++i) {
            Monitor m = detail::describe_monitor(gdk_display_get_monitor(d, i));
            // The right and bottom edges are excluded, so a point on a shared edge belongs to one
            // monitor: with width 1920 at x = 0, 1919.5 is inside and 1920 is not. The sums are
            // made in double, so a monitor at -1920 with width 1280 ends at -640.
            if (x >= m.position.x && y >= m.position.y && x < m.position.x + double(m.size.width) &&
                y < m.position.y + double(m.size.height)) {
                return std::optional<Monitor>(m);
            }
        }
        return std::optional<Monitor>{};
    });
}

Result<PhysicalPosition> cursor_position() {
    return call_on_main([]() -> Result<PhysicalPosition> {
        GdkDisplay* d = display();
        GdkSeat* seat = d ? gdk_display_get_default_seat(d) : nullptr;
        // Each step depends on the one before, so a missing display, seat or pointer ends in the
        // same error.
        GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
        if (!pointer) return Error{"no pointer device"};
        int x = 0, y = 0;
        gdk_device_get_position(pointer, nullptr, &x, &y);
        GdkMonitor* monitor = gdk_display_get_monitor_at_point(d, x, y);
        // The pointer position is logical too and takes the scale of the monitor under it, or 1
        // when there is none.
        const int scale = monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
        return PhysicalPosition{x * scale, y * scale};
    });
}

}  // namespace webview
