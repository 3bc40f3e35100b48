// Windows by label. Each window hosts exactly one webview with the same label.
// Handles are cheap to copy and usable from any thread: off the main thread
// every operation travels to the main loop and reports its outcome. After the
// window is closed every operation fails with "window `<label>` is closed".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "webview/events.h"
#include "webview/geometry.h"
#include "webview/result.h"

typedef struct _GtkWindow GtkWindow;  // NOLINT: the GTK type, for native access

namespace urlkit {
class Url;
}

namespace webview {

class App;
class Webview;

namespace detail {
struct WindowCore;
}

struct WindowEvent {
    enum class Kind {
        Focused,         // `focused` tells gained (true) or lost (false)
        CloseRequested,  // the user or close() asked; the window closes next
        Destroyed,       // the window and its webview are gone
        Resized,         // `size`: the new inner size
        Moved,           // `position`: the new outer position
    };
    Kind kind;
    bool focused = false;
    PhysicalSize size;
    PhysicalPosition position;
};

using WindowEventHandler = std::function<void(const WindowEvent&)>;

// What a window shows at first: an external address, or a page of the
// application's own local-page scheme ("index.html").
struct WindowUrl {
    enum class Kind { External, Local };
    Kind kind = Kind::Local;
    std::string value;  // External: the serialised URL; Local: the page path

    static WindowUrl external(const urlkit::Url& url);
    static WindowUrl local(std::string path);
};

// Gives a window's address only when its new webview is about to load it:
// called once on the main thread, after the window and its webview have been
// made and before either is shown. For callers that are still working the
// address out meanwhile; it may block until they know.
using WindowUrlSource = std::function<WindowUrl()>;

class Window {
public:
    const std::string& label() const;
    App& app() const;
    Webview webview() const;

    Status show();
    Status hide();
    Status focus();  // raises the window and gives it the keyboard focus
    Status close();  // as if the user closed it: CloseRequested, then Destroyed
    Status center();
    Status maximize();
    Status unmaximize();
    Status toggle_maximize();
    Status minimize();
    Status unminimize();
    Status set_fullscreen(bool fullscreen);
    Status set_decorations(bool decorated);
    Status set_resizable(bool resizable);
    Status set_always_on_top(bool on_top);
    Status set_title(std::string title);
    Status set_inner_size(LogicalSize size);
    Status set_min_inner_size(std::optional<LogicalSize> size);

    Result<bool> is_visible() const;
    Result<bool> is_focused() const;
    Result<bool> is_maximized() const;
    Result<bool> is_minimized() const;
    Result<bool> is_fullscreen() const;
    Result<bool> is_decorated() const;
    Result<bool> is_resizable() const;
    Result<bool> is_closable() const;
    Result<bool> is_maximizable() const;
    Result<bool> is_minimizable() const;
    Result<bool> is_always_on_top() const;
    Result<bool> is_enabled() const;
    Result<std::string> title() const;
    Result<double> scale_factor() const;
    Result<PhysicalSize> inner_size() const;
    Result<PhysicalSize> outer_size() const;
    Result<PhysicalPosition> inner_position() const;
    Result<PhysicalPosition> outer_position() const;
    Result<std::optional<Monitor>> current_monitor() const;
    Result<Theme> theme() const;

    // Listeners run on the main thread. Registering is safe from any thread.
    ListenerId on_event(WindowEventHandler handler);
    void remove_event_listener(ListenerId id);

    // Runs `fn` with the native window on the main thread (at once there,
    // else handed over and waited for).
    Status with_native(std::function<void(GtkWindow*)> fn);

    friend bool operator==(const Window& a, const Window& b) { return a.core_ == b.core_; }

    // For the layer itself.
    explicit Window(std::shared_ptr<detail::WindowCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<detail::WindowCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::WindowCore> core_;
};

// Builds a window with its webview. Usable from any thread; build() runs on
// the main thread.
class WindowBuilder {
public:
    WindowBuilder(App& app, std::string label, WindowUrl url);
    WindowBuilder(App& app, std::string label, WindowUrlSource url);

    WindowBuilder& title(std::string title);
    WindowBuilder& inner_size(LogicalSize size);  // default 800 x 600
    WindowBuilder& min_inner_size(LogicalSize size);
    WindowBuilder& maximized(bool on = true);  // maximized once the loop is idle after showing
    WindowBuilder& visible(bool on = true);    // default visible
    WindowBuilder& focused(bool on = true);    // ask for the focus at creation
    WindowBuilder& resizable(bool on = true);
    WindowBuilder& decorations(bool on = true);
    WindowBuilder& center(bool on = true);
    // Runs in the main frame only, at document start, before every page load,
    // after the layer's own scripts; scripts keep the order they were added in.
    WindowBuilder& initialization_script(std::string script);

    // Fails when the label is empty or already taken, or the loop has ended.
    // Drops onto the page are always left to the page: the layer has no
    // native drop handling of its own.
    Result<Window> build();

    struct Options {
        std::string label;
        WindowUrlSource url;
        std::string title;
        LogicalSize inner_size{800, 600};
        std::optional<LogicalSize> min_inner_size;
        bool maximized = false, visible = true, focused = false, resizable = true, decorations = true,
             center = false;
        std::vector<std::string> init_scripts;
    };

private:
    App& app_;
    Options options_;
};

}  // namespace webview
